// Base window of the program's own windows: full redraw on resize, kept on screen when shown,
// and a hook for the first activation.
#pragma once
#include "../kit/form.h"

namespace quindle {

class TvelBaseForm : public kit::TForm {
public:
    void Activate() override;
    void DoShow() override;
    virtual void FirstActivate() {}

protected:
    void CreateParams(kit::TCreateParams& params) override;

private:
    bool FFirstActivate = true;
};

} // namespace quindle

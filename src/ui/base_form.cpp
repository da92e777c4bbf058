#include "base_form.h"
#include "../kit/placement.h"
#include "../kit/system.h"

namespace quindle {

void TvelBaseForm::Activate() {
    if (FFirstActivate) {
        FFirstActivate = false;
        FirstActivate();
    }
    TForm::Activate();
}

void TvelBaseForm::CreateParams(kit::TCreateParams& params) {
    TForm::CreateParams(params);
    params.ClassStyle |= kit::CS_HREDRAW_ | kit::CS_VREDRAW_;
    params.Style |= kit::WS_CLIPCHILDREN_;
}

// Keeps the window on the full primary screen.
void TvelBaseForm::DoShow() {
    TForm::DoShow();
    SetBounds(kit::KeepOnScreen(Bounds(), kit::ScreenWidth(), kit::ScreenHeight()));
}

} // namespace quindle

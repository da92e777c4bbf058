// The Info page of the Info/Settings window: the program's icon, name and version, the support
// mail address and the maker's logo.
#pragma once
#include "../kit/stdctrls.h"
#include "../ui/url_label.h"

namespace quindle {

class TInfoPage {
public:
    explicit TInfoPage(kit::TPageControl* pages);

    kit::TTabSheet TabInfo;
    kit::TImage ImgIcon{&TabInfo};
    kit::TLabel LblProductName{&TabInfo};
    kit::TLabel LblVersion{&TabInfo};
    TUrlLbl LblEMail{&TabInfo};
    kit::TBevel BvlTop{&TabInfo};
    kit::TLabel LblInfo{&TabInfo};
    kit::TImage ImgLogo{&TabInfo}; // a click opens the homepage
    kit::TBevel BvlBottom{&TabInfo};

    // The version, once at start.
    void FillIn();

private:
    std::string MailTarget() const;
    void LblEMailClick(kit::TObject* Sender);
};

} // namespace quindle

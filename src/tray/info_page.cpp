#include "info_page.h"
#include "../common/maker.h"
#include "../common/text.h"
#include "../common/version.h"
#include "../kit/shell.h"
#include "../ui/pictures.h"
#include <algorithm>

namespace quindle {

// Positions and sizes in 96-DPI pixels, relative to the page.
TInfoPage::TInfoPage(kit::TPageControl* pages) : TabInfo(pages) {
    TabInfo.SetCaption("&Info");
    ImgIcon.SetBoundsRect({18, 16, 32, 32});
    // The exe's 16-colour 32 x 32 image, as the icon looked when it was designed.
    ImgIcon.Draw = [](int w, int h) { return kit::ProgramIcon(std::min(w, h), 4); };
    kit::TFont big;
    big.Name = "Tahoma";
    big.PixelHeight = 21;
    big.Color = kit::clWindowText;
    LblProductName.SetFont(big);
    LblProductName.Color = kit::clBtnFace;
    LblProductName.SetBoundsRect({71, 13, 0, 0});
    LblProductName.SetCaption("Velmora Quindle");
    LblVersion.SetBoundsRect({136, 38, 0, 0});
    LblVersion.SetCaption("Version %s");
    kit::TFont link;
    link.Name = "Tahoma";
    link.Size = 8;
    link.Color = kit::clBlue;
    link.Underline = true;
    LblEMail.SetFont(link);
    LblEMail.SetBoundsRect({102, 76, 0, 0});
    LblEMail.SetCaption(SupportMail());
    LblEMail.SetActiveLbl(false);
    LblEMail.OnClick = [this](kit::TObject* sender) { LblEMailClick(sender); };
    BvlTop.SetBoundsRect({10, 105, 271, 2});
    LblInfo.Alignment = kit::TLabel::TAlignment::Center;
    LblInfo.SetBoundsRect({57, 120, 181, 13}); // centred on these 181 pixels, as wide as its text
    LblInfo.SetCaption("Aktuelle Version und weitere Infos bei");
    // The logo: 814 x 162 as drawn, shown in 204 x 40.
    ImgLogo.SetBoundsRect({45, 139, 204, 40});
    ImgLogo.Draw = [](int w, int h) { return DrawLogo(w, h); };
    ImgLogo.Cursor = kit::TCursorShape::HandPoint;
    // Both links take the keyboard and read as links with their targets.
    ImgLogo.TabStop = true;
    ImgLogo.AccRole = kit::TAccRole::Link;
    ImgLogo.AccName = "Velmora-Homepage";
    ImgLogo.AccValue = HomepageUrl();
    ImgLogo.AccDefaultAction = LblEMail.AccDefaultAction = "Öffnen";
    BvlBottom.SetBoundsRect({12, 197, 271, 2});
}

void TInfoPage::FillIn() {
    LblVersion.SetCaption(StringReplaceAll(LblVersion.Caption(), "%s", GetVersionString("ProductVersion")));
    LblEMail.AccValue = MailTarget();
}

// A message to the support address with the product and version as its subject; every space is
// sent as %20, nothing else is encoded.
std::string TInfoPage::MailTarget() const {
    const std::string mail = "mailto:" + LblEMail.Caption() + "?subject=" + LblProductName.Caption() + " " +
                             GetVersionString("ProductVersion");
    return StringReplaceAll(mail, " ", "%20");
}

void TInfoPage::LblEMailClick(kit::TObject*) { kit::ShellOpen(MailTarget()); }

} // namespace quindle

#include "velBaseForm.h"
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

// Keeps the window on the full primary screen; a window past the left or top edge stays.
void TvelBaseForm::DoShow() {
    TForm::DoShow();
    const int sw = kit::ScreenWidth(), sh = kit::ScreenHeight();
    kit::TRect r = Bounds();
    if (r.Width > sw) r.Width = sw;
    if (r.Height > sh) r.Height = sh;
    if (r.Left + r.Width > sw) r.Left = 0;
    if (r.Top + r.Height > sh) r.Top = 0;
    SetBounds(r);
}

} // namespace quindle

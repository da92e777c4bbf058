#include "form.h"
#include "application.h"

namespace kit {

TForm::TForm() = default;
TForm::~TForm() = default;

// The peer is made on first use, so that a descendant's CreateParams takes part.
TFormPeer& TForm::Peer() {
    if (!FPeer) {
        TCreateParams params;
        CreateParams(params);
        FPeer = NewFormPeer(*this, params);
    }
    return *FPeer;
}

void TForm::CreateParams(TCreateParams&) {}

void TForm::Show() {
    TFormPeer& peer = Peer();
    if (peer.Visible()) return;
    if (CenterOnShow) peer.CenterOnScreen();
    DoShow();
    peer.SetVisible(true);
}

void TForm::Hide() { Peer().SetVisible(false); }
bool TForm::Visible() { return FPeer && FPeer->Visible(); }

void TForm::Close() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    if (!canClose) return;
    TCloseAction action = Application.MainForm == this ? TCloseAction::Free : TCloseAction::Hide;
    if (OnClose) OnClose(this, action);
    if (action == TCloseAction::None) return;
    if (Application.MainForm == this)
        Application.Terminate();
    else if (action == TCloseAction::Minimize)
        SetWindowState(TWindowState::Minimized);
    else
        Hide();
}

void TForm::BringToFront() { Peer().BringToFront(); }
TWindowState TForm::WindowState() { return Peer().WindowState(); }
void TForm::SetWindowState(TWindowState s) { Peer().SetWindowState(s); }
void TForm::SetCaption(const std::string& caption) {
    Caption = caption;
    if (FPeer) FPeer->SetCaption(caption);
}
TRect TForm::Bounds() { return Peer().Bounds(); }
void TForm::SetBounds(const TRect& r) { Peer().SetBounds(r); }

void TForm::Activate() {}

void TForm::DoShow() {
    if (OnShow) OnShow(this);
}

} // namespace kit

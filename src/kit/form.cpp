#include "form.h"
#include "application.h"
#include "dialogs.h"
#include "scope.h"

namespace kit {

TForm::TForm() : TWinControl(nullptr) {
    TFont font;
    font.Name = "MS Sans Serif";
    font.Size = 8;
    SetFont(font);
}

TForm::~TForm() {
    // The children's native windows go before the form's own.
    for (TControl* c : Controls()) c->DestroyHandle();
}

std::unique_ptr<TControlPeer> TForm::MakePeer() {
    TCreateParams params;
    CreateParams(params);
    return NewFormPeer(*this, params);
}

// The form's own window is made on first use (its children wait for the first Show), so that a
// descendant's CreateParams takes part.
void TForm::CreateHandle() { TControl::CreateHandle(); }

TFormPeer& TForm::FormPeer() {
    if (!HandleAllocated()) CreateHandle();
    return static_cast<TFormPeer&>(*TControl::Peer());
}

void TForm::CreateParams(TCreateParams&) {}

void TForm::Show() {
    TFormPeer& peer = FormPeer();
    if (!FChildrenMade) {
        FChildrenMade = true;
        for (TControl* c : Controls()) c->CreateHandle();
        const TPoint client = peer.ClientSize();
        const int dpi = peer.Dpi();
        ClientResized(client.X * 96 / dpi, client.Y * 96 / dpi);
    }
    if (peer.Visible()) return;
    if (CenterOnShow) peer.CenterOnScreen();
    DoShow();
    peer.SetVisible(true);
}

void TForm::Hide() { FormPeer().SetVisible(false); }
bool TForm::Visible() { return HandleAllocated() && FormPeer().Visible(); }

int TForm::ShowModal() {
    FModalResult = 0;
    FModal = true;
    const auto endModal = ScopeExit([this] { FModal = false; });
    Show();
    FormPeer().RunModal();
    Hide();
    return FModalResult;
}

void TForm::Close() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    if (!canClose) return;
    TCloseAction action = Application.MainForm == this ? TCloseAction::Free : TCloseAction::Hide;
    if (OnClose) OnClose(this, action);
    if (action == TCloseAction::None) return;
    if (FModal) {
        // A modal form ends its modal state; ShowModal hides it once the other windows are
        // enabled again, so that activation returns to them and not to another program.
        if (FModalResult == 0) FModalResult = mrCancel;
        FModal = false;
        FormPeer().ModalEnded();
    } else if (Application.MainForm == this) {
        Application.Terminate();
    } else if (action == TCloseAction::Minimize) {
        SetWindowState(TWindowState::Minimized);
    } else {
        Hide();
    }
}

void TForm::BringToFront() { FormPeer().BringToFront(); }
TWindowState TForm::WindowState() { return FormPeer().WindowState(); }
void TForm::SetWindowState(TWindowState s) { FormPeer().SetWindowState(s); }
TRect TForm::Bounds() { return FormPeer().Bounds(); }
TRect TForm::NormalBounds() { return FormPeer().NormalBounds(); }
void TForm::SetBounds(const TRect& r) { FormPeer().SetBounds(r); }
int TForm::Dpi() const { return HandleAllocated() ? static_cast<TFormPeer*>(Peer())->Dpi() : 96; }
TPoint TForm::ClientToScreen(TPoint p) { return FormPeer().ClientToScreen(p); }
void* TForm::NativeHandle() { return FormPeer().Handle(); }

void TForm::Activate() {}

void TForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TForm::ClientResized(int width, int height) {
    for (TControl* c : Controls())
        if (c->Align == TAlign::Client) c->SetBoundsRect({0, 0, width, height});
}

bool TForm::ShortCut(int key, TShiftState shift) {
    std::function<bool(TWinControl&)> walk = [&](TWinControl& parent) {
        for (TControl* c : parent.Controls()) {
            if (!c->Showing()) continue;
            if (c->FormShortCut(key, shift)) return true;
            if (auto* w = dynamic_cast<TWinControl*>(c); w && walk(*w)) return true;
        }
        return false;
    };
    return walk(*this);
}

void TForm::ShowHelpFor(TControl* focused) {
    for (TControl* c = focused ? focused : this; c; c = c->Parent())
        if (c->HelpContext != 0) {
            Application.HelpContext(c->HelpContext);
            return;
        }
}

void RunApplication() {
    if (Application.MainForm && Application.ShowMainForm) Application.MainForm->Show();
    if (!Application.Terminated) RunMessageLoop();
}

void EndSession() {
    if (TForm* form = Application.MainForm) {
        Application.MainForm = nullptr;
        delete form;
    }
    ExitProcessNow(0);
}

} // namespace kit

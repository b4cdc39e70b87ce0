// The main screen as the song-server client's screen: the download progress dialog and its
// results (command 7602), the server's toasts and the badges.
#include "app/CMusicGameContainer.h"
#include "ui/dialogs/CYDialog.h"
#include "ui/dialogs/CYProgressDialog.h"
#include "ui/popups/CYToastDialog.h"
#include "ui/views/CYView.h"
#include "ui/views/ViewStack.h"

namespace {

constexpr uint32_t kToastDuration = 3000;
constexpr int kToastAtTop = 2;

}  // namespace

void* CMusicGameContainer::ShowProgressDialog(const YWCHAR* text, const YWCHAR* title,
                                              const YWCHAR* button, int minimum, int maximum,
                                              int dialogId) {
  // The leading :: picks the free function, as the plain name would find this method. Passing
  // `this` makes the dialog's results arrive here as commands.
  return ::ShowProgressDialog(text, title, button, nullptr, minimum, maximum,
                              static_cast<uint32_t>(dialogId), this);
}

void CMusicGameContainer::SetProgress(void* dialog, int minimum, int maximum, int position) {
  // Null is expected here, since the dialog may have failed to show.
  if (!dialog) return;
  auto* progress = static_cast<CYProgressDialog*>(dialog);
  // The range goes first, so the position is set within the new limits.
  progress->SetRange(minimum, maximum);
  progress->SetPos(position);
}

void CMusicGameContainer::CloseProgressDialog(void* dialog, int result, int value) {
  if (dialog) static_cast<CYDialog*>(dialog)->Close(result, value);
}

// On YDN_DESTROYING `param` is the dialog, but with a result it is only a value, so the queue
// supplies the dialog. If A and then B close, the first result takes A and B moves to the front.
void CMusicGameContainer::OnProgressDialogCommand(int code, intptr_t param) {
  if (code == YDN_DESTROYING) {
    // The result of this dialog follows; results come in the order the dialogs closed.
    if (m_closingCount < kClosingDialogs)
      m_closing[m_closingCount++] = reinterpret_cast<void*>(param);
    return;
  }
  if (code != YDR_CANCEL && code != YDR_BUTTON1) return;
  void* dialog = nullptr;
  if (m_closingCount > 0) {
    dialog = m_closing[0];
    for (int i = 1; i < m_closingCount; ++i) m_closing[i - 1] = m_closing[i];
    --m_closingCount;
  }
  // With an empty queue the client gets a null dialog.
  m_server.OnProgressResult(dialog, code, static_cast<int>(param));
}

void CMusicGameContainer::ShowServerToast(const YWCHAR* text) {
  CYView* top = GetTopView();
  if (top && top->GetContent() == this) ShowToast(text, kToastDuration, kToastAtTop);
}

// The song is not looked at: both controls repaint whole.
void CMusicGameContainer::RepaintSongBadges(SongInfo*) {
  m_songList.Invalidate(nullptr);
  m_toolBar.Invalidate(nullptr);
}

void CMusicGameContainer::EndTransferForAnotherScreen() {
  // The transfer ends before its dialog closes, in the same order as in PlaySelectedSong.
  m_server.EndTransfer();
  m_server.CloseProgressDialog(1);
}

/*
 * Edits the free-channel count code of the output named by ChannelSelect. The constructor builds
 * the frame, the drop-down and three buttons, and wires them to the handlers. Form_Load zeroes the
 * state once, and each Form_Activate refills the list for the current working mode and selects the
 * stored code. Choosing an entry sets FreeChannel to the entry's index plus one, and Reset picks
 * the last entry the same way. Only Apply commits the code and leaves PressCancel false.
 */
#include "settings/frmfreechannel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/modeforms.h"
#include "settings/settingswidgets.h"

using namespace settings;

frmFreeChannel::frmFreeChannel(AppState& state)
    : ModalDialog(state, QStringLiteral("frmFreeChannel"), Rules{.captionWithAppTitle = false}) {
  frameFreeChannel_ = Frame(this, QStringLiteral("frameFreeChannel"));
  lblFreeChannel_ = kit::PlainLabel(frameFreeChannel_, QStringLiteral("lblFreeChannel"));
  cmbFreeChannel_ = DropDown(frameFreeChannel_, QStringLiteral("cmbFreeChannel"));
  cmbFreeChannel_->setMinimumWidth(80);
  cmdApply_ = kit::CommandButton(this, QStringLiteral("cmdApply"));
  cmdReset_ = kit::CommandButton(this, QStringLiteral("cmdReset"));
  cmdExit_ = kit::CommandButton(this, QStringLiteral("cmdExit"));

  auto* row = new QHBoxLayout(frameFreeChannel_);
  row->addWidget(lblFreeChannel_);
  row->addWidget(cmbFreeChannel_);
  row->addStretch(1);
  // Reset sits alone on the left; Apply and Exit are pushed together to the right by the stretch.
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdReset_);
  buttons->addStretch(1);
  buttons->addWidget(cmdApply_);
  buttons->addWidget(cmdExit_);
  auto* all = new QVBoxLayout(this);
  all->addWidget(frameFreeChannel_);
  all->addLayout(buttons);

  // activated is emitted only for a choice made by the user, so the quiet selections in
  // Form_Activate and Reset never reach this handler; Reset calls it itself.
  connect(cmbFreeChannel_, &QComboBox::activated, this, &frmFreeChannel::cmbFreeChannel_Click);
  connect(cmdApply_, &QPushButton::clicked, this, &frmFreeChannel::cmdApply_Click);
  connect(cmdReset_, &QPushButton::clicked, this, &frmFreeChannel::cmdReset_Click);
  connect(cmdExit_, &QPushButton::clicked, this, &frmFreeChannel::cmdExit_Click);
}

QString frmFreeChannel::DesignCaption() const { return CaptionOf(FreeChannelCaptions(s_.LanguageCode), objectName()); }

void frmFreeChannel::RefreshLanguage() { ApplyCaptions(this, FreeChannelCaptions(s_.LanguageCode)); }

void frmFreeChannel::Form_Load() {
  FreeChannel = 0;
  PressExit = false;
}

void frmFreeChannel::Form_Activate() {
  // Only Apply reports a count to send.
  PressCancel = true;
  // The working mode may have changed since the last showing.
  {
    const QSignalBlocker quiet(cmbFreeChannel_);
    cmbFreeChannel_->clear();
    cmbFreeChannel_->addItems(FreeChannelEntries(s_.WorkingMode));
  }
  // FreeChannelIndex turns the stored code back into a list position, the reverse of the index + 1
  // in cmbFreeChannel_Click.
  FreeChannel = LoadFreeChannel(s_, ChannelSelect).FreeChannel;
  SelectQuietly(cmbFreeChannel_, FreeChannelIndex(FreeChannel));
  PressExit = false;
}

void frmFreeChannel::cmbFreeChannel_Click(int index) {
  // -1 means no entry is chosen; FreeChannel then keeps its previous code.
  if (index < 0) return;
  // Codes are 1-based: the third entry (index 2) gives code 3, so 0 stays free to mean none
  // chosen.
  FreeChannel = static_cast<uint8_t>(index + 1);
}

void frmFreeChannel::cmdReset_Click() {
  // With five entries this picks index 4 and code 5; an empty list gives -1, which the click
  // handler ignores.
  const int last = cmbFreeChannel_->count() - 1;
  SelectQuietly(cmbFreeChannel_, last);
  cmbFreeChannel_Click(last);
}

void frmFreeChannel::cmdApply_Click() {
  PressExit = false;
  done(QDialog::Accepted);
  PressCancel = false;
  // The commit still runs after done() in this same call, with the code chosen last.
  CommitFreeChannel(s_, ChannelSelect, {FreeChannel});
}

void frmFreeChannel::cmdExit_Click() {
  PressExit = true;
  done(QDialog::Rejected);
  PressCancel = true;
}

#pragma once
// The base every modal dialog of the configurator is built on. A dialog is
// loaded once at start-up and unloaded at shutdown, shown modally (timers and
// link events keep running), told explicitly when it is shown (Activate, never
// the desktop's activation events, which also fire on Alt+Tab and after a
// message box), and closed only through its own buttons unless the run is
// ending. What differs between dialogs is declared in its Rules.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "app/application.h"
#include "state/appstate.h"

class QLabel;
class QPushButton;

namespace kit {
// Sizes in the design are in twips, 15 to a pixel.
constexpr int kTwipsPerPixel = 15;
int TwipsToPixels(int twips);

// A label that shows its text as it stands: unit, server and file texts may
// hold anything, markup included.
QLabel* PlainLabel(QWidget* parent, const QString& name);
// A command button that Enter in a text box never presses: Enter moves the
// focus on instead.
QPushButton* CommandButton(QWidget* parent, const QString& name);
}  // namespace kit

// Public members a dialog reports back through, for the dialogs that have them.
struct PressCancelMember {
  // True when the dialog was left without applying.
  bool PressCancel = false;
};
struct ChannelSelectMember {
  // The channel the dialog works on: 0 = A, 1 = B.
  int16_t ChannelSelect = 0;
};

class ModalDialog : public QDialog, public AppWindow {
  Q_OBJECT
 public:
  enum class EscKey {
    Ignored,  // only the dialog's buttons leave it
    Cancels,  // Esc does what the dialog's Cancel does
  };
  struct Rules {
    bool closeBox = false;      // a Close box in the title bar
    bool userMayClose = false;  // the close command (box, window menu, Alt+F4) closes it
    EscKey esc = EscKey::Ignored;
    bool captionWithAppTitle = true;  // caption = design caption + " " + AppTitle
  };

  ModalDialog(AppState& state, const QString& name, const Rules& rules);
  ~ModalDialog() override;

  // AppWindow
  // Form_Load, then the caption and RefreshLanguage.
  void Load() final;
  // Takes the dialog down, also while it is shown; the close guard lets this through.
  void Unload() final;
  // Shows it modally, centred on the screen.
  void Show() override { ShowModal(nullptr); }
  bool IsLoaded() const final { return loaded_; }

  // The dialog is being shown: Form_Activate, then the caption and RefreshLanguage.
  void Activate();
  // Centres the dialog on `over` (the main window; the screen when null),
  // activates it and shows it modally; returns once it is hidden, after
  // Form_Deactivate. Timers keep running meanwhile.
  void ShowModal(const QWidget* over);

  const Rules& DialogRules() const { return rules_; }
  // The caption as the design gives it, in the current language where it is a text.
  virtual QString DesignCaption() const = 0;
  // The window caption: the design caption, and " " + AppTitle where the rules say so.
  QString Caption() const;
  // Labels that show rich text on purpose (none unless a dialog says so).
  virtual QStringList RichLabels() const { return {}; }
  // The design size in twips; a dialog without one gives its size in pixels times 15.
  int WidthTwips() const;
  int HeightTwips() const;

  virtual void RefreshLanguage() {}

 protected:
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  // After the dialog hid itself, before ShowModal returns; not after an unload.
  virtual void Form_Deactivate() {}
  virtual void Form_Unload() {}
  // Esc, when the rules say it cancels: sets PressCancel where the dialog has
  // it and hides the dialog.
  virtual void Cancel();
  // The user closed the dialog (only when the rules allow it).
  virtual void UserClosed() {}

  void SetSizeTwips(int width, int height);
  void SetHeightTwips(int height);

  void reject() final;
  void closeEvent(QCloseEvent* event) final;

  AppState& s_;

 private:
  void RefreshTexts();

  Rules rules_;
  bool loaded_ = false;
  bool unloading_ = false;
  int widthTwips_ = 0;
  int heightTwips_ = 0;
};

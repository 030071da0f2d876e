// The main window's texts and its 200 ms status display, applied from the
// records' pure view of them.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/filehelpers.h"
#include "app/toolkitlanguage.h"
#include "ui/display/cimenu.h"
#include "ui/display/languagelayout.h"
#include "ui/display/statustick.h"
#include "mainwindow/frmmain.h"
#include "ui/widgets/channeltabs.h"
#include "ui/widgets/iconlist.h"
#include "ui/widgets/keyedstatusbar.h"
#include "ui/widgets/ledbar.h"
#include "ui/widgets/ledround.h"
#include "ui/widgets/overflowcounter.h"
#include "ui/widgets/setifchanged.h"
#include "services/inputlist.h"
#include "services/servicekeys.h"

namespace {
// Labels go through ifchanged so an equal text is not written again; any object of none of these
// kinds is left untouched.
void setCaption(QObject* o, const QString& text) {
  if (auto* l = qobject_cast<QLabel*>(o)) ifchanged::SetText(l, text);
  else if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(text);
  else if (auto* g = qobject_cast<QGroupBox*>(o)) g->setTitle(text);
  else if (auto* a = qobject_cast<QAction*>(o)) a->setText(text);
  else if (auto* m = qobject_cast<QMenu*>(o)) m->setTitle(text);
}

// Widgets are shown or hidden themselves and actions through their own visibility, both only when
// the state changes.
void setShown(QObject* o, bool shown) {
  if (auto* w = qobject_cast<QWidget*>(o)) ifchanged::SetVisible(w, shown);
  else if (auto* a = qobject_cast<QAction*>(o)) ifchanged::SetVisible(a, shown);
  else if (auto* m = qobject_cast<QMenu*>(o)) ifchanged::SetVisible(m->menuAction(), shown);
}

// Only the range and the two section ends are set here; the caller sets the bar's position
// afterwards, against the new scale.
void applyScale(LedBar* bar, const display::BarScale& scale) {
  bar->SetPositionMin(scale.min);
  bar->SetPositionMax(scale.max);
  bar->SetSectionEnd1(scale.sectionEnd1);
  bar->SetSectionEnd2(scale.sectionEnd2);
}

// Each of the two tabs is shown and enabled together from tabShown; its caption is replaced only
// when the layout carries one, otherwise the old caption stays.
void applyTabs(ChannelTabs& tabs, const display::TabStripLayout& layout) {
  for (int t = 0; t < 2; ++t) {
    tabs.SetTabVisible(t, layout.tabShown[t]);
    tabs.SetTabEnabled(t, layout.tabShown[t]);
    if (layout.caption[t]) tabs.SetTabCaption(t, *layout.caption[t]);
  }
}
}  // namespace

// Only writes that changed the text are counted; labelWrites_ feeds DisplayRevision, so any real
// label change after ClearDeviceDisplay makes the next clear run again.
void frmMain::SetLabel(QLabel* l, const QString& text) {
  if (ifchanged::SetText(l, text)) ++labelWrites_;
}

// Every name at once: a search of the whole window for each of the
// language layout's hundred names costs more than one walk over it.
void frmMain::IndexNames() {
  // Each build starts empty, so an entry can never outlive the object it named.
  named_.clear();
  // The window is walked before the holder of unbuilt panels, so a name found in both resolves to
  // the window's object.
  for (const QObject* root : {static_cast<const QObject*>(this), static_cast<const QObject*>(premade_.get())})
    for (QObject* o : root->findChildren<QObject*>())
      // The first of a name found, as a search would find it.
      if (const QString& name = o->objectName(); !name.isEmpty() && !named_.contains(name)) named_.insert(name, o);
  // A menu and its heading share a name: the registered one is meant.
  for (auto it = menus_.cbegin(); it != menus_.cend(); ++it) named_.insert(it.key(), it.value());
  // Actions go in last, so an action sharing a name with a menu wins over it.
  for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) named_.insert(it.key(), it.value());
  namesIndexed_ = true;
}

// The index is built on the first lookup; a name not in it gives nullptr.
QObject* frmMain::FindNamed(const QString& name) {
  if (!namesIndexed_) IndexNames();
  return named_.value(name);
}

// While the index is stale, its next build takes them from actions_ and menus_.
void frmMain::AddNamed(const QString& name, QObject* o) {
  if (namesIndexed_) named_.insert(name, o);
}

// A miss while the second channel's panels are still unbuilt builds them and looks again; once
// they are built, a miss simply returns nullptr.
QObject* frmMain::Named(const QString& name) {
  QObject* o = FindNamed(name);
  if (!o && !panelsBuilt_[1]) {
    BuildPanels(1);
    o = FindNamed(name);
  }
  return o;
}

void frmMain::RefreshLanguage() {
  // Qt's own texts (standard buttons, the file picker) switch with ours.
  UseToolkitLanguage(s_.LanguageCode);
  // The layout depends on the language state and on whether the unit is reachable, so the same
  // language can yield different texts.
  auto layout = std::make_unique<display::LanguageLayout>(display::ComputeLanguageLayout(s_, engine_.UnitReachable()));
  applyTabs(*tableInput_, layout->TableInput);
  applyTabs(*tableOutput_, layout->TableOutput);
  ApplyLanguage(*layout, nullptr);
  // The requests run after the controls were filled, so the effects of the blocked combo handlers
  // arrive on the refilled boxes.
  display::ApplyLanguageRequests(s_, layout->requests);
  // Stored only after it was applied in full.
  languageLayout_ = std::move(layout);
}

// The layout's texts, pictures and lists, on the controls under `within`
// only when given; controls of panels not built yet are passed over.
void frmMain::ApplyLanguage(const display::LanguageLayout& layout, const QWidget* within) {
  // Without within, any named object qualifies; with it, only widgets inside within do, so
  // actions, which are not widgets, are skipped.
  const auto target = [this, within](const QString& name) -> QObject* {
    QObject* o = FindNamed(name);
    if (!within) return o;
    auto* w = qobject_cast<QWidget*>(o);
    return w && within->isAncestorOf(w) ? o : nullptr;
  };
  for (const display::NamedText& c : layout.captions)
    if (QObject* o = target(c.name)) setCaption(o, c.text);
  for (const display::NamedFlag& v : layout.visible)
    if (QObject* o = target(v.name)) setShown(o, v.value);
  // Only buttons take a picture; a missing name casts to nullptr and is skipped.
  for (const display::NamedPicture& p : layout.pictures) {
    if (auto* b = qobject_cast<QAbstractButton*>(target(p.name))) ifchanged::SetPicture(b, p.picture);
  }
  for (const display::ComboFill& fill : layout.combos) {
    auto* box = qobject_cast<QComboBox*>(target(fill.name));
    if (!box) continue;
    // Refilled from code: the handlers' effect comes with the requests.
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(fill.items);
    // On an empty fill the box ends at index -1, which filterIndex reads as 0.
    box->setCurrentIndex(0);
  }
}

void frmMain::ServiceFilter_Click(int input) { ServiceFilterChanged(s_, static_cast<int16_t>(input)); }

// Gathers what the frame is computed from (shown tab, link state, per-channel tree facts and
// filter indices), lets TakeStatusTick turn it into a frame and applies that frame.
void frmMain::TimerRefresh_Timer() {
  // The display writes both channels' panels from here on.
  BuildPanels(1);
  display::TickContext ctx;
  ctx.inputTabShown = ShownInputTab();
  ctx.link.serialPortOpen = SerialPortOpen();
  ctx.link.socketConnected = SocketConnected();
  for (int c = 0; c < 2; ++c) {
    const ServiceTree& tree = trees_.TreeViewInput[c];
    display::InputTreeFacts& f = ctx.inputTrees[c];
    // As the checks here read it, a node index of 0 means no node has that key.
    f.hasRoot = FindNodeByKey(tree, kRootKey) != 0;
    // Either placeholder counts: the no-transponder node or the waiting-service node.
    f.hasPlaceholder = FindNodeByKey(tree, kNoTransponderKey) != 0 || FindNodeByKey(tree, kWaitingServiceKey) != 0;
    f.nodeCount = tree.Count();
    f.caFilterIndex = ServiceCaIndex(static_cast<int16_t>(c));
    f.typeFilterIndex = ServiceTypeIndex(static_cast<int16_t>(c));
  }
  ApplyStatusFrame(display::TakeStatusTick(s_, ctx));
}

// Per channel, the static parts are written only when the frame carries them and the live parts
// only behind hasInput or hasStatus; the menu groups after the loop are each optional and left
// alone when absent.
void frmMain::ApplyStatusFrame(const display::StatusFrame& f) {
  using namespace ifchanged;
  SetWindowTitle(this, f.title);

  for (int c = 0; c < 2; ++c) {
    InputPanel& in = input_[c];
    if (const auto& st = f.inputStatic[c]) {
      if (st->rootText) {
        ServiceTree& tree = trees_.TreeViewInput[c];
        const int16_t root = FindNodeByKey(tree, kRootKey);
        // The root's text is written only when the tree holds a root node.
        if (root != 0) tree.SetText(root, *st->rootText);
      }
      for (const display::NamedText& r : st->rows)
        if (auto* l = qobject_cast<QLabel*>(Named(r.name))) SetLabel(l, r.text);
    }
    const display::InputLiveView& live = f.inputLive[c];
    if (live.hasInput) {
      // With the bars hidden, their scale and position are left as they were.
      in.ledLevel->SetVisible(live.barsVisible);
      in.ledQuality->SetVisible(live.barsVisible);
      if (live.barsVisible) {
        applyScale(in.ledLevel, live.levelScale);
        applyScale(in.ledQuality, live.qualityScale);
        in.ledLevel->SetPosition(live.levelPosition);
        in.ledQuality->SetPosition(live.qualityPosition);
      }
      in.ledTunerLocked->SetLit(live.locked);
      // The eighth tuner row, index 7, is the only one the live view may rewrite.
      if (live.row8) SetLabel(in.lblTuner[7], *live.row8);
      // Toggle flips the LED on each frame that asks; Off forces it dark; any other action leaves
      // it as it is.
      if (live.downloadLed == display::LedAction::Toggle) in.ledTunerDownload->SetLit(!in.ledTunerDownload->Lit());
      else if (live.downloadLed == display::LedAction::Off) in.ledTunerDownload->SetLit(false);
      // The colour is packed with its alpha, as QColor::fromRgba reads it.
      in.ledDownload->SetSectionColor1(QColor::fromRgba(live.downloadBarColour));
      in.ledDownload->SetPosition(live.downloadBarPosition);
      if (live.bitrate) SetLabel(in.lblInputBitrateInput, *live.bitrate);
    }

    OutputPanel& out = output_[c];
    if (const auto& st = f.outputStatic[c]; st && st->drawn) {
      for (const display::NamedText& r : st->rows)
        if (auto* l = qobject_cast<QLabel*>(Named(r.name))) SetLabel(l, r.text);
      // The width comes in twips and is divided by 15 into pixels: 1500 twips gives a minimum of
      // 100.
      if (st->modulator3WidthTwips) SetMinimumWidth(out.lblModulator[2], *st->modulator3WidthTwips / 15);
    }
    const display::OutputLiveView& ol = f.outputLive[c];
    if (ol.hasStatus) {
      out.ledFifoLevelMed->SetPosition(ol.fifoAverage);
      out.ledFifoLevelMax->SetPosition(ol.fifoMax);
      out.ledChannelLocked->SetLit(ol.locked);
      out.ledChannelOverflow->SetLit(ol.overflow);
      if (ol.outputBitrate) SetLabel(out.lblInputBitrateOutput, *ol.outputBitrate);
    }
    // Unlike the status values above, the remux bitrate and the overflow counter are updated even
    // when the frame has no output status.
    if (ol.remuxBitrate) SetLabel(out.lblInputBitrateRemux, *ol.remuxBitrate);
    out.counterChannelOverflow->SetValue(ol.overflowCount);

    const display::NetworkIdView& ids = f.networkIds[c];
    if (ids.run) {
      if (ids.workingModeVisible) SetVisible(Action(QStringLiteral("cmdWorkingMode")), *ids.workingModeVisible);
      QAction* nit = Action(QStringLiteral("cmdNIT"));
      // The NIT entry is enabled and shown together, from one flag.
      SetEnabled(nit, ids.nitMenu);
      SetVisible(nit, ids.nitMenu);
      for (QLabel* l : {out.lblNetworkIdOutput, out.lblTransportIdOutput, out.lblNetworkIdOutputIndex,
                        out.lblTransportIdOutputIndex})
        SetVisible(l, ids.outputIdsVisible);
      for (QLabel* l : {in.lblNetworkIdInput, in.lblTransportIdInput, in.lblNetworkIdInputIndex,
                        in.lblTransportIdInputIndex})
        SetVisible(l, ids.inputIdsVisible);
      // The four ID labels' visibility is set on every run; their texts only when the frame brings
      // IDs.
      if (ids.ids) {
        SetLabel(in.lblNetworkIdInput, ids.ids->inputNetworkId);
        SetLabel(in.lblTransportIdInput, ids.ids->inputTransportId);
        SetLabel(out.lblNetworkIdOutput, ids.ids->outputNetworkId);
        SetLabel(out.lblTransportIdOutput, ids.ids->outputTransportId);
      }
    }

    // The CAM LED is written on every frame, with no gate; its lit colour changes only when the
    // frame gives one.
    const display::CamLedView& cam = f.camLeds[c];
    SetVisible(in.ledCamMonitor, cam.visible);
    in.ledCamMonitor->SetLit(cam.lit);
    SetVisible(in.lblCamMonitor, cam.captionVisible);
    if (cam.litColour) in.ledCamMonitor->SetLitColor(QColor::fromRgba(*cam.litColour));
  }

  if (const auto& m = f.modeMenus) {
    SetVisible(Action(QStringLiteral("cmdTableMode")), m->tableModeVisible);
    SetVisible(Action(QStringLiteral("menuFreeChannel")), m->freeChannelVisible);
    statusBar_->setPanelPicture(QStringLiteral("Hotel"), m->hotelPicture);
    SetVisible(Action(QStringLiteral("cmdParentalMode")), m->parentalModeVisible);
    statusBar_->setPanelPicture(QStringLiteral("Parental"), m->parentalPicture);
  }
  if (const auto& p = f.passwordMenu) {
    // The password menu is hidden or shown through its menu action.
    SetVisible(menus_.value(QStringLiteral("menuPassword"))->menuAction(), p->menuVisible);
    if (p->configItemEnabled) SetEnabled(Action(QStringLiteral("cmdConfigPassword")), *p->configItemEnabled);
    statusBar_->setPanelPicture(QStringLiteral("Lock"), p->lockPicture);
  }
  if (const auto& h = f.hotel) {
    SetVisible(Action(QStringLiteral("menuLcnTable")), h->lcnTableVisible);
    for (int c = 0; c < 2; ++c) SetPicture(output_[c].cmdTuneOut, h->tuneOutPicture);
  }
}

// Empties all four service trees, blanks the labels and download bar of each built channel, hides
// its CAM LED and disables the two channel menus.
void frmMain::ClearDeviceDisplay() {
  // Runs on every tick while no link is up: skip it when nothing changed
  // since the last time.
  if (displayCleared_ && !DisplayChangedSinceClear()) return;
  for (int c = 0; c < 2; ++c) {
    // The trees are cleared for both channels, even those whose panels are not built yet.
    trees_.TreeViewInput[c].Clear();
    trees_.TreeViewOutput[c].Clear();
    // Panels not built yet show nothing to clear.
    if (!panelsBuilt_[c]) continue;
    InputPanel& in = input_[c];
    OutputPanel& out = output_[c];
    for (int r = 0; r < 8; ++r) {
      SetLabel(in.lblTuner[r], QString());
      SetLabel(out.lblModulator[r], QString());
    }
    for (QLabel* l : {in.lblInputBitrateInput, out.lblInputBitrateRemux, out.lblInputBitrateOutput,
                      in.lblNetworkIdInput, in.lblTransportIdInput, out.lblNetworkIdOutput, out.lblTransportIdOutput})
      SetLabel(l, QString());
    in.ledDownload->SetPosition(0);
    ifchanged::SetVisible(in.ledCamMonitor, false);
    ifchanged::SetVisible(in.lblCamMonitor, false);
  }
  // Only disabled here; SetMenuEnabled is what enables them again.
  ifchanged::SetEnabled(Action(QStringLiteral("menuLcnTable")), false);
  ifchanged::SetEnabled(Action(QStringLiteral("menuFreeChannel")), false);
  displayCleared_ = true;
  // Taken after the clearing, so the clearing's own label writes and tree changes do not count as
  // a change on the next call.
  clearedRevision_ = DisplayRevision();
}

// A sum of the four trees' revisions and the count of changed label writes: revisions 3, 4, 5 and
// 6 with 10 writes give 28. Equal sums are read as no change.
uint64_t frmMain::DisplayRevision() const {
  uint64_t r = 0;
  for (int c = 0; c < 2; ++c) r += trees_.TreeViewInput[c].Revision() + trees_.TreeViewOutput[c].Revision();
  return r + labelWrites_;
}

bool frmMain::DisplayChangedSinceClear() const { return DisplayRevision() != clearedRevision_; }

// The CI menu is touched only when the computed view reports changes; withdrawing unready CA lists
// happens on every tick regardless.
void frmMain::TimerCam_Timer() {
  const display::CiMenuView v = display::ComputeCiMenu(s_);
  if (v.changes) {
    QMenu* ci = menus_.value(QStringLiteral("menuCI"));
    ifchanged::SetVisible(ci->menuAction(), v.menuVisible);
    if (v.menuVisible) {
      ci->setTitle(QStringLiteral("CI"));
      ifchanged::SetVisible(Action(QStringLiteral("cmdCamInfo")), v.singleSlotItems);
      ifchanged::SetVisible(Action(QStringLiteral("cmdCamConfig")), v.singleSlotItems);
      QMenu* a = menus_.value(QStringLiteral("cmdCiInputA"));
      QMenu* b = menus_.value(QStringLiteral("cmdCiInputB"));
      ifchanged::SetVisible(a->menuAction(), v.perInputMenus);
      ifchanged::SetVisible(b->menuAction(), v.perInputMenus);
      // An empty caption for input A keeps both submenus' existing titles; otherwise both are
      // replaced together.
      if (!v.inputACaption.isEmpty()) {
        a->setTitle(v.inputACaption);
        b->setTitle(v.inputBCaption);
      }
    }
  }
  display::WithdrawUnreadyCaLists(s_);
}

/*
 * Builds, from the records, everything on the main window that depends on the language and on the
 * kind of unit: which tabs of the two strips show, the tab and row captions, the visibility and
 * pictures of the tuner controls, the menu captions, the filter-box contents and the requests for
 * a connected unit. A Builder holds the state and the layout being filled, and the panel helpers
 * append entries to its caption, visibility and picture vectors. They run in a fixed order: input
 * A, input B, output A, output B, the menus, then two more menu captions. The vectors keep that
 * order, and a lookup returns the last entry for a name. ApplyLanguageRequests then writes the
 * requests into AppState as flags.
 */
#include "ui/display/languagelayout.h"

#include <algorithm>

#include "app/filehelpers.h"
#include "state/capabilities.h"
#include "ui/display/controlnames.h"

namespace display {
namespace {

// Row captions of one panel kind: a text number, or 0 for an empty caption.
using RowTexts = std::array<int, 8>;
// A zero becomes an empty caption that is still written, so it clears the label. Satellite row 6
// stays empty unless inputPanel puts the DiSEqC caption there.
constexpr RowTexts kSatelliteRows = {16, 17, 71, 19, 62, 0, 0, 0};  // row 6 by version
constexpr RowTexts kTerrestrialRows = {16, 26, 27, 34, 177, 28, 35, 29};
constexpr RowTexts kAsiRows = {0, 0, 0, 0, 0, 0, 0, 209};
constexpr RowTexts kDvbtRows = {16, 26, 27, 28, 29, 34, 35, 36};
constexpr RowTexts kDvbcRows = {16, 34, 183, 17, 26, 0, 0, 0};
constexpr RowTexts kDvbsRows = {16, 27, 183, 17, 26, 0, 0, 0};
constexpr RowTexts kEthRows = {0, 326, 327, 329, 331, 328, 330, 373};

// A control name with the number of its text. The name is used as it stands, index suffix
// included, as the key of the caption entry.
struct MenuText {
  const char* name;
  int text;
};
// Several controls share a text number, such as the three CAM info entries, so they get the same
// caption.
constexpr MenuText kMenus[] = {
    {"menuFile", 271},         {"cmdLoad", 154},           {"cmdSave", 155},
    {"cmdInfo", 249},          {"cmdReport", 333},         {"cmdExit", 76},
    {"menuSerial", 156},       {"menuRemote", 278},        {"cmdRefresh", 272},
    {"menuConfig", 157},       {"cmdLanguageSelect", 1},   {"cmdAdvanced", 164},
    {"menuPassword", 251},     {"cmdLoginPassword", 252},  {"cmdConfigPassword", 253},
    {"cmdResetPassword", 254}, {"cmdCamInfo", 229},        {"cmdCamInfoA", 229},
    {"cmdCamInfoB", 229},      {"cmdCamConfig", 236},      {"cmdCamConfigA", 236},
    {"cmdCamConfigB", 236},    {"menuLanguage", 158},      {"cmdLanguage(0)", 159},
    {"cmdLanguage(1)", 160},   {"cmdLanguage(2)", 161},    {"cmdLanguage(3)", 248},
    {"cmdLanguage(4)", 277},   {"cmdResetSerialPort", 319}, {"cmdHelp", 162},
    {"cmdAbout", 163},
};

// Collects the layout in the order the window applies it.
struct Builder {

  // Each call looks the text up in the current language again; the Builder caches nothing.
  QString text(int n) const { return GetLangString(state.LanguageCode, n); }
  // A row caption: the text and " :", or nothing at all for an empty row.
  static QString row(const QString& t) { return t.isEmpty() ? QString() : t + QStringLiteral(" :"); }
  // Text number 0 gives an empty string without a lookup. Any other number gets " :" appended,
  // unless its text is itself empty; for example "Level" becomes "Level :".
  QString rowText(int n) const { return n == 0 ? QString() : row(text(n)); }

  // These three only append and never replace an earlier entry. A name set twice therefore appears
  // twice, and the lookups take the later one.
  void caption(const QString& name, const QString& t) { layout.captions.push_back({name, t}); }
  void visible(const QString& name, bool v) { layout.visible.push_back({name, v}); }
  void picture(const QString& name, int p) { layout.pictures.push_back({name, p}); }

  // Maps all eight text numbers through rowText, so a zero slot yields an empty string rather than
  // being skipped.
  std::array<QString, 8> rowTexts(const RowTexts& texts) const {
    std::array<QString, 8> out;
    for (std::size_t r = 0; r < texts.size(); ++r) out[r] = rowText(texts[r]);
    return out;
  }
  // Pairs row r's control name with row r's text for all eight rows, so empty captions are written
  // too.
  void rows(const std::array<QString, 8>& names, const std::array<QString, 8>& texts) {
    for (std::size_t r = 0; r < names.size(); ++r) caption(names[r], texts[r]);
  }

  // Both are references, so a Builder must not outlive the state or the layout it fills;
  // ComputeLanguageLayout keeps all three in one scope.
  const AppState& state;
  LanguageLayout& layout;
};

// Channel 1's suffix is always " B", while channel 0 gets " A" only when there are two inputs. An
// input of kind None writes nothing here, so its tab caption stays unset and its rows keep their
// captions.
void inputPanel(Builder& b, int ch, bool twoInputs) {
  const AppState& s = b.state;
  const InputKind kind = InputKindOf(s.InputType[ch]);
  if (kind == InputKind::None) return;
  const InputControlNames& n = InputNames(ch);
  const QString suffix = ch == 1 ? QStringLiteral(" B") : twoInputs ? QStringLiteral(" A") : QString();

  QString tab;
  switch (kind) {
    case InputKind::Satellite: {
      tab = b.text(72);
      std::array<QString, 8> texts = b.rowTexts(kSatelliteRows);
      // The DiSEqC row: the same word in every language.
      if (HasDiseqc(s)) texts[5] = Builder::row(QStringLiteral("DiSEqC"));
      b.rows(n.rowCaptions, texts);
      break;
    }
    case InputKind::Terrestrial:
      tab = b.text(176);
      // The unit's T2 support is shown by editing the translated text. If a translation lacks the
      // exact substring "DVB-T/T2", the tab keeps the full text.
      if (!TunesDvbT2(s)) tab.replace(QStringLiteral("DVB-T/T2"), QStringLiteral("DVB-T"));
      b.rows(n.rowCaptions, b.rowTexts(kTerrestrialRows));
      break;
    case InputKind::Asi:
      tab = b.text(208);
      b.rows(n.rowCaptions, b.rowTexts(kAsiRows));
      break;
    case InputKind::None:
      return;
  }
  // The tab caption is set only after a kind was matched. Kinds that returned early leave the
  // optional empty, and the tab keeps its caption.
  b.layout.TableInput.caption[static_cast<std::size_t>(ch)] = tab + suffix;

  // An ASI input has no tuner, so the level and quality captions and the tune-in control are
  // hidden, and their text or picture is not set. The download captions below are set for every
  // kind that reaches this point.
  const bool tuned = kind != InputKind::Asi;
  b.visible(n.levelCaption, tuned);
  if (tuned) b.caption(n.levelCaption, b.rowText(20));
  b.visible(n.qualityCaption, tuned);
  if (tuned) b.caption(n.qualityCaption, b.rowText(21));
  // The bar caption and the LED caption use the same text; only the bar gets the " :" ending.
  b.caption(n.downloadBarCaption, b.rowText(273));
  b.caption(n.downloadLedCaption, b.text(273));
  b.visible(n.tuneIn, tuned);
  if (tuned) b.picture(n.tuneIn, kind == InputKind::Satellite ? picture::kSatellite : picture::kTelevision);
}

// Runs for both channels whatever the input kind, so these captions are refreshed even when
// inputPanel wrote nothing.
void inputCommon(Builder& b, int ch) {
  const InputControlNames& n = InputNames(ch);
  b.caption(n.bitrateCaption, b.rowText(22));
  b.caption(n.lockCaption, b.text(23));
  b.caption(n.addService, b.text(88));
  b.caption(n.serviceFilterFrame, b.text(96));
}

// An Other output writes nothing, so its tab caption and rows keep their old texts. suffixA puts "
// A" on channel 0 only when both output tabs show.
void outputPanel(Builder& b, int ch, bool suffixA) {
  const OutputControlNames& n = OutputNames(ch);
  int tabText = 0;
  // Every case except Other sets rows, and Other returns, so rows is set whenever it is
  // dereferenced below.
  const RowTexts* rows = nullptr;
  switch (OutputKindOf(b.state.OutputType[ch])) {
    case OutputKind::Dvbt: tabText = 73; rows = &kDvbtRows; break;
    case OutputKind::Dvbc: tabText = 182; rows = &kDvbcRows; break;
    case OutputKind::Dvbs: tabText = 212; rows = &kDvbsRows; break;
    case OutputKind::Eth: tabText = 324; rows = &kEthRows; break;
    case OutputKind::Other: return;
  }
  const QString suffix = ch == 1 ? QStringLiteral(" B") : suffixA ? QStringLiteral(" A") : QString();
  b.layout.TableOutput.caption[static_cast<std::size_t>(ch)] = b.text(tabText) + suffix;
  b.rows(n.rowCaptions, b.rowTexts(*rows));
}

// Like inputCommon, this runs for both channels whatever the output kind.
void outputCommon(Builder& b, int ch) {
  const OutputControlNames& n = OutputNames(ch);
  b.caption(n.fifoAverageCaption, b.rowText(30));
  b.caption(n.fifoMaxCaption, b.rowText(31));
  b.caption(n.remuxBitrateCaption, b.rowText(32));
  b.caption(n.outputBitrateCaption, b.rowText(37));
  b.caption(n.lockCaption, b.text(23));
  b.caption(n.overflowCaption, b.text(33));
  b.caption(n.removeService, b.text(98));
  b.caption(n.removeAllServices, b.text(99));
  b.caption(n.overflowFrame, b.text(100));
}

// Scans from the end, so the latest entry for a name wins, and returns nullptr when none matches.
// The pointer points into the vector and is valid only while the vector is unchanged.
template <typename T>
const T* findByName(const std::vector<T>& entries, const QString& name) {
  // The last entry wins, as the last assignment would on the control.
  const auto it = std::find_if(entries.rbegin(), entries.rend(),
                               [&](const T& e) { return e.name == name; });
  return it == entries.rend() ? nullptr : &*it;
}

}  // namespace

std::optional<QString> LanguageLayout::caption(const QString& name) const {
  const NamedText* e = findByName(captions, name);
  return e ? std::optional<QString>(e->text) : std::nullopt;
}

std::optional<bool> LanguageLayout::isVisible(const QString& name) const {
  const NamedFlag* e = findByName(visible, name);
  return e ? std::optional<bool>(e->value) : std::nullopt;
}

std::optional<int> LanguageLayout::picture(const QString& name) const {
  const NamedPicture* e = findByName(pictures, name);
  return e ? std::optional<int>(e->picture) : std::nullopt;
}

LanguageLayout ComputeLanguageLayout(const AppState& s, bool connected) {
  LanguageLayout out;
  Builder b{s, out};
  // An empty second type, before any unit has answered, counts as two inputs.
  const bool twoInputs = HasSecondInput(s);
  const bool remultiplexer = IsRemultiplexer(s);

  // Input tab B shows only with a second input. Output tab B also needs a remultiplexer, so a
  // two-input unit that is not a remultiplexer shows one output tab, one per row.
  out.TableInput.tabShown = {true, twoInputs};
  out.TableInput.tabsPerRow = twoInputs ? 2 : 1;
  const bool twoOutputs = twoInputs && remultiplexer;
  out.TableOutput.tabShown = {true, twoOutputs};
  out.TableOutput.tabsPerRow = twoOutputs ? 2 : 1;

  // The call order fixes the order of the caption, visibility and picture vectors, which is the
  // order the window applies them.
  inputPanel(b, 0, twoInputs);
  inputCommon(b, 0);
  inputPanel(b, 1, twoInputs);
  inputCommon(b, 1);
  outputPanel(b, 0, twoOutputs);
  outputCommon(b, 0);
  outputPanel(b, 1, twoOutputs);
  outputCommon(b, 1);

  for (const MenuText& m : kMenus) b.caption(QLatin1String(m.name), b.text(m.text));

  // Without a connected unit the requests stay all false, so ApplyLanguageRequests raises nothing.
  if (connected) {
    // Channel B is reread only when it exists. The filter reset covers both channels because all
    // four filter boxes are refilled below, whatever the unit.
    out.requests.rereadChannel = {true, twoInputs};
    out.requests.getRestorePassword = HasPasswordReset(s);
    out.requests.filterReset = {true, true};
  }

  // Both lists start with the same "all" text. Refilled boxes go to their first entry, so both
  // filters read "all" afterwards.
  const QString all = b.text(274);
  const QStringList caItems{all, b.text(275), b.text(276)};
  // The service kinds read the same in every language; "Data " keeps its blank.
  const QStringList typeItems{all, QStringLiteral("Video"), QStringLiteral("Radio"), QStringLiteral("Data ")};
  // The order must match the LanguageLayout comment: CA filter A, CA filter B, type filter A, type
  // filter B.
  out.combos = {ComboFill{InputNames(0).caFilter, caItems}, ComboFill{InputNames(1).caFilter, caItems},
                ComboFill{InputNames(0).typeFilter, typeItems},
                ComboFill{InputNames(1).typeFilter, typeItems}};

  // These two captions go after the menu table, so they are the last captions applied.
  b.caption(kMenuLcnTable, b.text(345));
  b.caption(kMenuFreeChannel, b.text(368));
  return out;
}

// Only raises flags and never clears one, so applying the same requests twice has the same effect
// as applying them once. RequestListTuner is raised for both a reread and a filter reset.
void ApplyLanguageRequests(AppState& s, const LanguageRequests& requests) {
  for (std::size_t i = 0; i < 2; ++i) {
    if (requests.rereadChannel[i]) {
      s.RequestGetTuner[i] = kTrue;
      s.RequestListTuner[i] = kTrue;
      s.RequestListChannel[i] = kTrue;
      s.InputDisplayDirty[i] = kTrue;
      s.OutputDisplayDirty[i] = kTrue;
      s.NitDisplayDirty[i] = kTrue;
    }
    if (requests.filterReset[i]) {
      s.RequestListTuner[i] = kTrue;
      s.InputTreeRebuild[i] = kTrue;
    }
  }
  if (requests.getRestorePassword) s.RequestGetRestorePassword = kTrue;
}

}  // namespace display

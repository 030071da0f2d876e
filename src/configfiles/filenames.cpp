/*
 * Builds what the file commands put into the shared file dialog: the start folder, a date-time
 * text fit for file names, default file names and the dialog settings for Save Config and the
 * report. ConfigSaveSteps gives one step per channel to save. ConfigSaveDialogSetup turns a step
 * into settings, and ApplyDialogSetup copies them into the dialog. Optional members left unset
 * keep what the previous use put there.
 */
#include "configfiles/filenames.h"

#include "app/commondialog.h"
#include "app/filehelpers.h"
#include "configfiles/configkinds.h"
#include "state/appstate.h"

namespace {
constexpr int kTextChannel = 60;
constexpr int kTextSave = 109;
constexpr int kTextConfigFile = 175;
constexpr int kTextReportTitle = 353;

// The long time format without its time-zone fields ("t"); quoted literal
// text is kept as it stands.
QString TimeFormatWithoutZone(const QString& format) {
  QString out;
  bool quoted = false;
  for (QChar c : format) {
    // Each quote flips the quoted state, so a "t" inside quoted text survives; the quotes
    // themselves are kept.
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == u't') continue;
    out += c;
  }
  // simplified() collapses the blanks left where a zone field stood, so "HH:mm:ss t" becomes
  // "HH:mm:ss".
  out = out.simplified();
  // A separator left dangling where the zone was ("HH:mm:ss,") goes with it.
  while (!out.isEmpty() && !out.back().isLetterOrNumber() && out.back() != u'\'') out.chop(1);
  return out;
}
}  // namespace

QString SaveFolder(const AppState& s) {
  QString folder = s.AppDataFolder;
  // An empty data folder gives the bare relative name "save".
  if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
  return folder + QStringLiteral("save");
}

void ApplyDialogSetup(CommonDialog& dialog, const FileDialogSetup& setup) {
  dialog.DialogTitle = setup.DialogTitle;
  // Each optional member is copied only when set; otherwise the dialog keeps its earlier filter,
  // extension or index.
  if (setup.Filter) dialog.Filter = *setup.Filter;
  if (setup.DefaultExt) dialog.DefaultExt = *setup.DefaultExt;
  if (setup.FilterIndex) dialog.FilterIndex = *setup.FilterIndex;
  dialog.InitDir = setup.InitDir;
  dialog.Flags = setup.Flags;
  dialog.CancelError = setup.CancelError;
  dialog.FileName = setup.FileName;
}

QString DateTimeText(const QDateTime& when, const QLocale& locale) {
  // The time format is computed from the locale each call and stripped of zone fields before it is
  // applied.
  const QString time = locale.toString(when.time(), TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
  return locale.toString(when.date(), QLocale::ShortFormat) + u' ' + time;
}

QString FileNameText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    // For example, "a.b c:d" becomes "ab_cd".
    if (c == u'/' || c == u'.' || c == u':') continue;
    out += c == u' ' ? QChar(u'_') : c;
  }
  return out;
}

std::vector<ConfigSaveStep> ConfigSaveSteps(const AppState& s) {
  const QString title = GetLangString(s.LanguageCode, kTextSave) + u' ' + s.BrandName + u' ' +
                        GetLangString(s.LanguageCode, kTextConfigFile);
  // A one-input unit gets a single step for channel 0 with an empty suffix.
  if (s.HasTwinInput == 0) return {ConfigSaveStep{0, QString(), title}};
  std::vector<ConfigSaveStep> steps;
  for (int16_t channel : {int16_t{0}, int16_t{1}}) {
    // Channel 0 gets " <channel text> A" and channel 1 " <channel text> B".
    const QString suffix = u' ' + GetLangString(s.LanguageCode, kTextChannel) + (channel == 0 ? QStringLiteral(" A") : QStringLiteral(" B"));
    steps.push_back({channel, suffix, title + suffix});
  }
  return steps;
}

QString ConfigDefaultFileName(const QString& brandName, const QString& suffix, bool hotel,
                              const QString& dateTimeText, const std::optional<QString>& kind) {
  QString name = brandName + suffix;
  if (hotel) name += QStringLiteral("_Hotel");
  name += QStringLiteral("_Config_") + dateTimeText;
  name = FileNameText(name);
  // The extension is added after cleaning, so its dot survives; a kind "S2T" gives ".s2t".
  if (kind) name += u'.' + kind->toLower();
  return name;
}

FileDialogSetup ConfigSaveDialogSetup(const AppState& s, const ConfigSaveStep& step,
                                      const QString& saveFolder, const QString& dateTimeText) {
  FileDialogSetup setup;
  setup.DialogTitle = step.Title;
  const std::optional<QString> kind = ChannelFileKind(s, step.Channel);
  // With an unknown kind, filter, extension and index stay unset and keep the previous use's
  // values.
  if (kind) {
    setup.Filter = ConfigFileFilter(*kind);
    setup.DefaultExt = ConfigDefaultExtension(*kind);
    setup.FilterIndex = 1;
  }
  setup.InitDir = saveFolder;
  setup.FileName = ConfigDefaultFileName(s.BrandName, step.Suffix, s.HotelMode != 0, dateTimeText, kind);
  return setup;
}

QString ReportDefaultFileName(const QString& brandName, const QString& dateTimeText) {
  // ".txt" is added after FileNameText so its dot is not removed.
  return FileNameText(brandName + QStringLiteral("_Report_") + dateTimeText) + QStringLiteral(".txt");
}

FileDialogSetup ReportDialogSetup(const AppState& s, const QString& saveFolder,
                                  const QString& dateTimeText) {
  FileDialogSetup setup;
  setup.DialogTitle = GetLangString(s.LanguageCode, kTextReportTitle);
  setup.Filter = QStringLiteral("Text File (*.txt)|*.txt");
  setup.DefaultExt = QStringLiteral("TXT");
  setup.FilterIndex = 1;
  setup.InitDir = saveFolder;
  setup.FileName = ReportDefaultFileName(s.BrandName, dateTimeText);
  return setup;
}

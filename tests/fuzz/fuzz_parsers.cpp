// Fuzz target: every parser of the unit's replies, on a unit of any kind and
// version, for any channel index.
//
// Input: byte 0 the parser; byte 1 the channel index; bytes 2 and 3 the input,
// output and CAM kinds (see ChooseKinds); byte 4 the versions (bits 0-6, see
// ChooseVersions) and, bit 7, the engine's time-out; byte 5 the window (bit 0
// there is one, bit 1 the input tab it shows); the rest is the reply as the
// unit sends it.
#include <QString>

#include "app/cp1252.h"
#include "app/utility.h"
#include "fuzz_records.h"
#include "link/parsers/inputkinds.h"
#include "link/parsers/replyparsers.h"

using fuzz::FloatsFinite;
using fuzz::IsFlagValue;
using fuzz::SameFlags;

namespace {
// Byte 0 modulo Count picks one of the twelve parsers. For example, 200 % 12 = 8 selects Nit.
enum class Parser : uint8_t {
  Version,
  Tuner,
  Channel,
  Status,
  CamModuleInfo,
  CamModuleSupport,
  CamWorkingMode,
  ListChannelAudio,
  Nit,
  GetMode,
  RestorePassword,
  FreeChannel,
  Count
};
// Nine of the sixteen entries are 0 or 1, the real channels. The rest are out-of-range values,
// from negatives to the int16_t extremes.
constexpr int16_t kChannels[] = {0, 1, 0, 1, 0, 1, 0, 1, 2, -1, 3, 8, 255, INT16_MAX, INT16_MIN, 0};

// Everything one run hands to a parser: which parser, the channel index, whether the reply arrived
// or timed out, whether window hooks are installed, and the input tab the hook reports.
struct Call {
  Parser parser;
  int16_t i;
  ReplyArrival arrival;
  bool window;
  int16_t shownTab;
};

// These parsers index per-channel records with c.i. With an index that is not a channel they must
// fail and write nothing.
bool TakesChannel(Parser p) {
  return p == Parser::Tuner || p == Parser::Status || p == Parser::CamModuleInfo || p == Parser::CamModuleSupport ||
         p == Parser::CamWorkingMode || p == Parser::ListChannelAudio || p == Parser::Nit;
}

// A reply to a parser for a record kind it does not handle is no fault.
bool UnknownKind(const Call& c, const AppState& s) {
  switch (c.parser) {
    case Parser::Tuner:
    // IsChannel is tested first so the short-circuit keeps InputType from being indexed with an
    // out-of-range value.
    case Parser::Status: return reply::IsChannel(c.i) && InputKindOf(s.InputType[static_cast<size_t>(c.i)]) == InputKind::None;
    case Parser::Channel: return OutputKindOf(s.OutputType[0]) == OutputKind::Other;
    default: return false;
  }
}

bool VersionTextWithin(const QString& text, float lo, float hi) {
  const auto v = reply::ToFloat(text);
  return v && *v >= lo && *v <= hi;
}

// The records a parser may write; everything else must come out as it went in.
void AllowWrites(const Call& c, const AppState& after, DeviceRecords& d, RequestFlags& r, DisplayFlags& f) {
  // Copies into the snapshots d, r and f, taken before the run, each field this parser may change,
  // taken from the state after it. Any difference that remains afterwards is a write the parser
  // was not allowed to make.
  const auto i = static_cast<size_t>(c.i);
  const bool channel = reply::IsChannel(c.i);
  switch (c.parser) {
    case Parser::Version:
      d.HardwareVersion = after.HardwareVersion;
      d.SoftwareVersion = after.SoftwareVersion;
      d.DeviceSerial = after.DeviceSerial;
      d.InputType = after.InputType;
      d.OutputType = after.OutputType;
      d.CamType = after.CamType;
      d.HasTwinInput = after.HasTwinInput;
      d.WorkingMode = after.WorkingMode;
      d.HotelMode = after.HotelMode;
      d.PasswordEnabled = after.PasswordEnabled;
      d.ParentalEnabled = after.ParentalEnabled;
      f.HotelDisplayDirty = after.HotelDisplayDirty;
      f.PasswordDisplayDirty = after.PasswordDisplayDirty;
      break;
    case Parser::Tuner:
      // The channel check keeps i within Input. For other indexes Input must stay unchanged.
      if (channel) d.Input[i] = after.Input[i];
      break;
    case Parser::Channel:
      d.Output[0] = after.Output[0];
    {
      // The twin output follows a DVB-T or DVB-C output 0 on a two-input unit only.
      const OutputKind kind = OutputKindOf(after.OutputType[0]);
      if (after.HasTwinInput != 0 && (kind == OutputKind::Dvbt || kind == OutputKind::Dvbc))
        d.Output[1] = after.Output[1];
    }
      break;
    case Parser::Status:
      // A Status reply for a non-channel index may write nothing at all.
      if (!channel) break;
      d.Input[i] = after.Input[i];
      d.Selection[i] = after.Selection[i];
      d.Output[i] = after.Output[i];
      // LastLockState is a single field shared by both channels, not one per channel.
      d.LastLockState = after.LastLockState;
      r.RequestGetTuner[i] = after.RequestGetTuner[i];
      r.RequestListTuner[i] = after.RequestListTuner[i];
      r.RequestListChannel[i] = after.RequestListChannel[i];
      break;
    case Parser::CamModuleInfo:
    case Parser::CamModuleSupport:
    case Parser::CamWorkingMode:
    case Parser::ListChannelAudio:
      // All four CAM parsers may write only the slot of their own channel.
      if (channel) d.CiSlot[i] = after.CiSlot[i];
      break;
    case Parser::Nit:
      if (!channel) break;
      // One record or the other by the version gate, never both.
      if (VersionAtLeast(after.SoftwareVersion, 7.2f)) d.NitGenerator[i] = after.NitGenerator[i];
      else d.Nit[i] = after.Nit[i];
      break;
    case Parser::GetMode:
      d.WorkingMatrix = after.WorkingMatrix;
      d.WorkingModulator = after.WorkingModulator;
      d.TableMode = after.TableMode;
      d.ParentalMode = after.ParentalMode;
      r.RequestSetMode = after.RequestSetMode;
      break;
    case Parser::RestorePassword:
      d.PasswordAccessFree = after.PasswordAccessFree;
      d.SeedCode = after.SeedCode;
      break;
    case Parser::FreeChannel:
      d.FreeChannelCount = after.FreeChannelCount;
      break;
    // Never reached, since the modulo in the entry point keeps the pick below Count.
    case Parser::Count:
      break;
  }
}

int16_t Run(const Call& c, AppState& s, const QString& text, int& refreshed) {
  ParserHooks hooks;
  // Hooks are installed only when a window exists. RefreshLanguage counts its calls in refreshed,
  // and ShownInputTab reports the captured tab.
  if (c.window) {
    hooks.RefreshLanguage = [&refreshed] { ++refreshed; };
    hooks.ShownInputTab = [tab = c.shownTab] { return tab; };
  }
  switch (c.parser) {
    case Parser::Version: return ParseVersionReply(s, text, fuzz::MakerIdentities(), hooks, c.arrival);
    case Parser::Tuner: return ParseTunerReply(s, text, c.i, c.arrival);
    case Parser::Channel: return ParseChannelReply(s, text, c.arrival);
    case Parser::Status: return ParseStatusReply(s, text, c.i, hooks, c.arrival);
    case Parser::CamModuleInfo: return ParseCamModuleInfoReply(s, text, c.i, c.arrival);
    case Parser::CamModuleSupport: return ParseCamModuleSupportReply(s, text, c.i, c.arrival);
    case Parser::CamWorkingMode: return ParseCamWorkingModeReply(s, text, c.i, c.arrival);
    case Parser::ListChannelAudio: return ParseListChannelAudioReply(s, text, c.i, c.arrival);
    case Parser::Nit: return ParseNitReply(s, text, c.i, c.arrival);
    case Parser::GetMode: return ParseGetModeReply(s, text, c.arrival);
    case Parser::RestorePassword: return ParseRestorePasswordReply(s, text, c.arrival);
    case Parser::FreeChannel: return ParseFreeChannelReply(s, text, c.arrival);
    case Parser::Count: break;
  }
  // Reached only for Parser::Count, which is never picked.
  return -1;
}

// The version parser's codes run up to kUnsupported, a wider range than the other parsers use. The
// language refresh happens exactly once for an accepted reply with a window and never otherwise,
// and kOtherUnit is returned exactly when the serial changed.
void CheckVersion(const AppState& before, const AppState& s, int16_t code, int refreshed, bool window) {
  FUZZ_CHECK(code >= reply::kParsed && code <= reply::kUnsupported);
  const bool accepted = code == reply::kParsed || code == reply::kOtherUnit;
  FUZZ_CHECK(refreshed == (accepted && window ? 1 : 0));
  FUZZ_CHECK((code == reply::kOtherUnit) == (s.DeviceSerial != before.DeviceSerial));
  // A version outside the unit's bounds is never kept: it reads "0.00".
  FUZZ_CHECK(s.HardwareVersion == before.HardwareVersion || s.HardwareVersion == u"0.00" ||
             VersionTextWithin(s.HardwareVersion, 5.0f, 10.0f));
  FUZZ_CHECK(s.SoftwareVersion == before.SoftwareVersion || s.SoftwareVersion == u"0.00" ||
             VersionTextWithin(s.SoftwareVersion, 0.0f, 10.0f));
  // Each flag either keeps its old value or takes a valid flag value.
  FUZZ_CHECK(s.HasTwinInput == before.HasTwinInput || IsFlagValue(s.HasTwinInput));
  FUZZ_CHECK(s.HotelMode == before.HotelMode || IsFlagValue(s.HotelMode));
  FUZZ_CHECK(s.PasswordEnabled == before.PasswordEnabled || IsFlagValue(s.PasswordEnabled));
  FUZZ_CHECK(s.ParentalEnabled == before.ParentalEnabled || IsFlagValue(s.ParentalEnabled));
  // A changed working mode never contains "_HOTEL" in any case, and the change marks the hotel
  // display dirty.
  FUZZ_CHECK(s.WorkingMode == before.WorkingMode || !s.WorkingMode.contains(u"_HOTEL", Qt::CaseInsensitive));
  if (s.WorkingMode != before.WorkingMode) FUZZ_CHECK(s.HotelDisplayDirty == kTrue);
}

void CheckCamModuleSupport(const Call& c, const AppState& before, const AppState& s, int16_t code) {
  const CiSlotRecord& slot = s.CiSlot[static_cast<size_t>(c.i)];
  if (code == reply::kParsed) {
    // On success validity follows the list: an empty list is kFalse, any entry makes it kTrue.
    FUZZ_CHECK(slot.CaSystemIdsValid == (slot.CaSystemIds.empty() ? kFalse : kTrue));
  } else {
    // Anything but a whole list keeps the old one and marks it not valid.
    FUZZ_CHECK(slot.CaSystemIds == before.CiSlot[static_cast<size_t>(c.i)].CaSystemIds);
    FUZZ_CHECK(slot.CaSystemIdsValid == kFalse);
  }
}

void CheckListChannelAudio(const Call& c, const AppState& s, int16_t code, const QString& text) {
  FUZZ_CHECK(code == reply::kParsed || code == reply::kFailed || code == reply::kErrorReply ||
             code == reply::kNoAudioList);
  // kNoAudioList is allowed only when the reply's own error line carries that code.
  if (code == reply::kNoAudioList) FUZZ_CHECK(reply::ErrorLineCode(text) == reply::kNoAudioList);
  const auto& list = s.CiSlot[static_cast<size_t>(c.i)].AudioMaskList;
  // A service is kept as text, without line ends and trimmed; the line
  // builders judge whether it may go back to the unit.
  for (const AudioMaskEntry& e : list)
    FUZZ_CHECK(!e.Service.contains(QLatin1String("\r\n")) && e.Service == e.Service.trimmed());
  // These outcomes empty the list, so the first entry's service reads empty. That is why such
  // parsers are exempt from the unchanged-records check below.
  if (code == reply::kErrorReply || code == reply::kNoAudioList || reply::IsTimeOut(text, c.arrival))
    FUZZ_CHECK(list[0].Service.isEmpty());
}

void CheckStatus(const Call& c, const AppState& before, const AppState& s, int16_t code) {
  // A non-channel index has no per-channel request flags to compare.
  if (!reply::IsChannel(c.i)) return;
  const auto i = static_cast<size_t>(c.i);
  const bool raised = s.RequestGetTuner[i] != before.RequestGetTuner[i] ||
                      s.RequestListTuner[i] != before.RequestListTuner[i] ||
                      s.RequestListChannel[i] != before.RequestListChannel[i];
  // A lock change on the tab shown raises the tuner and both lists together.
  if (s.LastLockState != before.LastLockState) {
    // A lock change must come from a parsed reply while a window shows this channel's tab, and it
    // raises all three requests. Without a lock change, no request may be raised.
    FUZZ_CHECK(code == reply::kParsed && c.window && c.shownTab == c.i);
    FUZZ_CHECK(s.RequestGetTuner[i] == kTrue && s.RequestListTuner[i] == kTrue && s.RequestListChannel[i] == kTrue);
  } else {
    FUZZ_CHECK(!raised);
  }
}

void CheckGetMode(const AppState& before, const AppState& s, int16_t code) {
  // A single-input unit runs the single remultiplexer whatever it reported.
  if (code == reply::kParsed && s.HasTwinInput == kFalse) FUZZ_CHECK(s.WorkingMatrix == 0);
  // RequestSetMode may change only to kTrue, and only on a parsed reply.
  if (s.RequestSetMode != before.RequestSetMode) FUZZ_CHECK(code == reply::kParsed && s.RequestSetMode == kTrue);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  Call c{};
  c.parser = static_cast<Parser>(in.Byte() % static_cast<uint8_t>(Parser::Count));
  c.i = fuzz::Pick(kChannels, in.Byte());
  AppState s = fuzz::BaselineState();
  // The byte is read into its own variable first because C++ leaves argument evaluation order
  // unspecified. Reading both bytes as arguments would not fix which byte is the input kinds.
  const uint8_t inputs = in.Byte();
  fuzz::ChooseKinds(s, inputs, in.Byte());
  const uint8_t versions = in.Byte();
  fuzz::ChooseVersions(s, versions);
  // Bit 7 chooses the arrival. ChooseVersions is still handed the whole byte.
  c.arrival = (versions & 0x80) ? ReplyArrival::TimedOut : ReplyArrival::Received;
  const uint8_t window = in.Byte();
  c.window = (window & 1) != 0;
  // Bit 1 of the window byte gives tab 0 or 1.
  c.shownTab = static_cast<int16_t>((window >> 1) & 1);
  const QString text = cp1252::decode(in.Rest());

  const AppState before = s;
  int refreshed = 0;
  const int16_t code = Run(c, s, text, refreshed);

  // Writes only what it names, and records keep their ranges.
  DeviceRecords devices = before;
  // With the line above, these copies slice the before-state into its three record groups, each to
  // be compared as a whole.
  RequestFlags requests = before;
  DisplayFlags display = before;
  AllowWrites(c, s, devices, requests, display);
  FUZZ_CHECK(FloatsFinite(s));
  FUZZ_CHECK(devices == static_cast<const DeviceRecords&>(s));
  FUZZ_CHECK(SameFlags(requests, static_cast<const RequestFlags&>(s)));
  FUZZ_CHECK(SameFlags(display, static_cast<const DisplayFlags&>(s)));
  FUZZ_CHECK(fuzz::SameRemote(before, s));
  // No parser touches the engine's reply text or command state.
  FUZZ_CHECK(s.LastReply == before.LastReply && s.CommandState == before.CommandState);
  FUZZ_CHECK(fuzz::CaSystemIdsSound(s));

  // Time-outs, error replies and channels without a record change nothing
  // beyond what the parser says it empties first.
  const bool empties = c.parser == Parser::ListChannelAudio || c.parser == Parser::CamModuleSupport;
  const bool timedOut = reply::IsTimeOut(text, c.arrival);
  // A timed-out reply is never also counted as an error reply, so each outcome below has one
  // expected code.
  const bool errorReply = !timedOut && (reply::HasErrorLine(text) || reply::IsEmptyReply(text));
  // A channel-taking parser with a non-channel index has no record to write.
  const bool noRecord = TakesChannel(c.parser) && !reply::IsChannel(c.i);
  if (noRecord) {
    FUZZ_CHECK(code == reply::kFailed || code == reply::kErrorReply);
    FUZZ_CHECK(static_cast<const DeviceRecords&>(before) == static_cast<const DeviceRecords&>(s));
  } else if (timedOut || errorReply) {
    if (timedOut) FUZZ_CHECK(code == reply::kFailed);
    if (errorReply)
      FUZZ_CHECK(code == reply::kErrorReply || (c.parser == Parser::ListChannelAudio && code == reply::kNoAudioList));
    if (!empties) FUZZ_CHECK(static_cast<const DeviceRecords&>(before) == static_cast<const DeviceRecords&>(s));
  } else if (UnknownKind(c, before)) {
    FUZZ_CHECK(code == reply::kParsed);
    FUZZ_CHECK(static_cast<const DeviceRecords&>(before) == static_cast<const DeviceRecords&>(s));
  }

  switch (c.parser) {
    case Parser::Version: CheckVersion(before, s, code, refreshed, c.window); break;
    case Parser::ListChannelAudio:
      // Skipped without a record because the check would index CiSlot with c.i.
      if (!noRecord) CheckListChannelAudio(c, s, code, text);
      break;
    case Parser::CamModuleSupport:
      if (!noRecord) CheckCamModuleSupport(c, before, s, code);
      // Parsers other than Version never return a code above kErrorReply.
      FUZZ_CHECK(code >= reply::kParsed && code <= reply::kErrorReply);
      break;
    case Parser::Status:
      CheckStatus(c, before, s, code);
      FUZZ_CHECK(code >= reply::kParsed && code <= reply::kErrorReply);
      break;
    case Parser::GetMode:
      CheckGetMode(before, s, code);
      FUZZ_CHECK(code >= reply::kParsed && code <= reply::kErrorReply);
      break;
    default: FUZZ_CHECK(code >= reply::kParsed && code <= reply::kErrorReply); break;
  }
  return 0;
}

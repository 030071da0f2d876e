// The two list states and what they leave in the service trees.
#include "link/commands/commandstates.h"
#include "services/inputlist.h"
#include "services/outputlist.h"
#include "services/servicekeys.h"

namespace {
int16_t* downloadStateOf(AppState& s, int i) {
  switch (InputKindOf(s.InputType[i])) {
    case InputKind::Satellite: return &s.Input[i].SatDownloadState;
    case InputKind::Terrestrial: return &s.Input[i].DttDownloadState;
    case InputKind::Asi: return &s.Input[i].AsiDownloadState;
    case InputKind::None: break;
  }
  return nullptr;
}
}  // namespace

void CommandStates::clearInputTree(int channel) { trees_.TreeViewInput[channel].Clear(); }

void CommandStates::inputListReply(const QString& reply, ReplyArrival arrival) {
  const int ch = i();
  const QString& text = arrival == ReplyArrival::TimedOut ? reply::kTimeOutMarker : reply;
  const int16_t r = BuildInputServiceTree(s_, trees_, listWindow_, text, static_cast<int16_t>(ch));
  ServiceTree& tree = trees_.TreeViewInput[ch];
  switch (r) {
    case 0:
      s_.StatusIcon = picture::kGood;
      message(122, ".");
      s_.ListTunerResult = 1;
      if (OffersNitMenu(s_)) s_.RequestGetNit[ch] = kTrue;
      break;
    case 12:
      if (int16_t* d = downloadStateOf(s_, ch)) *d = 2;
      s_.StatusIcon = picture::kGood;
      message(123, ".");
      AddPlaceholder(tree, Placeholder::NoTransponder, s_.LanguageCode);
      s_.ListTunerResult = 3;
      break;
    case 16:
      s_.StatusIcon = picture::kGood;
      message(123, ".");
      AddPlaceholder(tree, Placeholder::WaitingService, s_.LanguageCode);
      s_.ListTunerResult = 4;
      if (OffersNitMenu(s_)) s_.RequestGetNit[ch] = kTrue;
      break;
    case 40:
    case 41:
      if (int16_t* d = downloadStateOf(s_, ch)) *d = 2;
      s_.StatusIcon = picture::kGood;
      message(126, " ...");
      AddPlaceholder(tree, Placeholder::WaitingService, s_.LanguageCode);
      s_.ListTunerResult = 5;
      break;
    case 1:
    case 2:
      s_.StatusIcon = picture::kOffline;
      message(127, " !!!");
      s_.ListTunerResult = 2;
      break;
    default: break;
  }
}

void CommandStates::outputListReply(const QString& reply, ReplyArrival arrival) {
  const int ch = i();
  const QString& text = arrival == ReplyArrival::TimedOut ? reply::kTimeOutMarker : reply;
  const int16_t r = BuildOutputServiceTree(s_, trees_, listWindow_, text, static_cast<int16_t>(ch));
  const bool remux = IsRemultiplexer(s_);
  switch (r) {
    case 0:
      s_.StatusIcon = picture::kGood;
      message(128, ".");
      // The audio list of each channel that has its own CI slot.
      if (ch < CiSlotCount(s_.CamType)) s_.RequestListChannelAudio[ch] = kTrue;
      host_.SetMenuEnabled(MenuItem::LcnTable, true);
      host_.SetMenuEnabled(MenuItem::FreeChannel, true);
      break;
    case 16:
      s_.StatusIcon = picture::kGood;
      message(129, ".");
      AddPlaceholder(trees_.TreeViewOutput[remux ? ch : 0], Placeholder::NoService, s_.LanguageCode);
      break;
    case 1:
    case 2:
      s_.StatusIcon = picture::kOffline;
      message(131, " !!!");
      break;
    default: break;
  }
  if (!remux) s_.CurrentInput = 0;
  const ServiceTree& shown = trees_.TreeViewOutput[s_.CurrentInput];
  if (shown.Count() >= 1)
    host_.SetChannelButtonEnabled(ChannelButton::RemoveAllService, s_.CurrentInput,
                                  FindNodeByKey(shown, kNoServiceKey) == 0);
}

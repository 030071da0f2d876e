// The two list states and what they leave in the service trees.
#include "link/commands/commandstates.h"
#include "link/commands/servicelists.h"

namespace {
// Picks the download-state field that matches the input's kind. An input of kind None gets
// nullptr, so callers skip the write.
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

// Feeds the reply into the input tree through ReadInputList, then sets the status icon, the
// message and ListTunerResult from the returned code: 0 gives 1, 12 gives 3, 16 gives 4, 40 and 41
// give 5, and 1 and 2 give 2. Any other code leaves ListTunerResult and the icon as they were.
void CommandStates::inputListReply(const QString& reply, ReplyArrival arrival) {
  const int ch = i();
  // On a time-out the reader gets the time-out marker in place of the stale reply text. By the
  // ServiceLists contract the reader answers that with 1.
  const QString& text = arrival == ReplyArrival::TimedOut ? reply::kTimeOutMarker : reply;
  const int16_t r = lists_.ReadInputList(text, static_cast<int16_t>(ch));
  switch (r) {
    case 0:
      s_.StatusIcon = picture::kGood;
      message(122, ".");
      s_.ListTunerResult = 1;
      if (OffersNitMenu(s_)) s_.RequestGetNit[ch] = kTrue;
      break;
    case 12:
      // Codes 12, 40 and 41 set the input's download state to 2, whatever kind of input it is.
      if (int16_t* d = downloadStateOf(s_, ch)) *d = 2;
      s_.StatusIcon = picture::kGood;
      message(123, ".");
      lists_.ShowNoTransponder(ch);
      s_.ListTunerResult = 3;
      break;
    case 16:
      s_.StatusIcon = picture::kGood;
      message(123, ".");
      lists_.ShowWaitingService(ch);
      s_.ListTunerResult = 4;
      if (OffersNitMenu(s_)) s_.RequestGetNit[ch] = kTrue;
      break;
    case 40:
    case 41:
      if (int16_t* d = downloadStateOf(s_, ch)) *d = 2;
      s_.StatusIcon = picture::kGood;
      message(126, " ...");
      lists_.ShowWaitingService(ch);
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

// Reads a GETLISTCHANNEL reply into the output tree. It then updates the remove-all button from
// what that tree now holds.
void CommandStates::outputListReply(const QString& reply, ReplyArrival arrival) {
  const int ch = i();
  const QString& text = arrival == ReplyArrival::TimedOut ? reply::kTimeOutMarker : reply;
  const int16_t r = lists_.ReadOutputList(text, static_cast<int16_t>(ch));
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
      // A unit that is not a remultiplexer has one output tree, so the placeholder always goes
      // into tree 0.
      lists_.ShowNoService(remux ? ch : 0);
      break;
    case 1:
    case 2:
      s_.StatusIcon = picture::kOffline;
      message(131, " !!!");
      break;
    default: break;
  }
  // On a non-remultiplexer CurrentInput is forced to 0, so the button follows tree 0. An empty
  // tree yields nullopt and the button is left alone.
  if (!remux) s_.CurrentInput = 0;
  if (const std::optional<bool> services = lists_.OutputTreeListsServices(s_.CurrentInput))
    host_.SetChannelButtonEnabled(ChannelButton::RemoveAllService, s_.CurrentInput, *services);
}

#pragma once
// The rules behind the service trees' clicks and the Add / Remove / Remove All
// buttons, as pure functions of the records: which keys are services, which
// channel a request goes to, whether a selection may be used, when the unit
// needs a new audio mask, and the status texts. RoutingCommands applies them.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "services/servicetree.h"
#include "state/appstate.h"

// "S", the input digit and the service id's digits, nothing else: the only
// keys a click may pick. Root and the placeholders are no services.
bool IsServiceKey(const QString& key);
// An output node key: in hotel table mode the service key followed by "P" and
// the position's digits, otherwise the service key alone.
bool IsOutputServiceKey(const QString& key, bool hotel);

// The key with every "S" & input removed (case kept): the service id the unit
// is sent.
QString ServiceIdOfKey(const QString& key, int16_t input);

// An image text counts by its number; empty or not a number counts as 0.
int32_t ImageNumber(const QString& imageText);
// Picked in the input tree and still usable: a picture, a key of the service
// shape and a text.
bool InputSelectionValid(const ServiceSelection& selection);
// Picked in an output tree and still usable; in hotel table mode OutputKey
// holds the service part of the node key.
bool OutputSelectionValid(const ServiceSelection& selection);

bool IsRemultiplexer(const AppState& s);

// Channel of each request, by working mode; i is the index of the control used.
// An add goes to the input's channel in every mode.
int16_t AddChannel(int16_t input);
// Outside REMULTIPLEXER one output carries both inputs: the key's input digit
// tells the channel ("S0" channel 0, anything else 1).
int16_t EditChannel(const AppState& s, int16_t output, const QString& outputKey);
int16_t RemoveChannel(const AppState& s, int16_t output, const QString& outputKey);
// Remove All resets the output's channel, or both channels when one output
// carries both inputs.
std::array<bool, 2> RemoveAllChannels(const AppState& s, int16_t output);

// What a SERVICEADD carries after an accepted options dialog.
struct ServiceAddArguments {
  QString Sid;
  int16_t Lcn = 0;
  int16_t Position = 0;
  uint8_t Decrypt = 0;
  int16_t Parental = 0;
};
// Writes the arguments of channel c, sets AddHasLcn(c) and raises
// RequestServiceAdd(c). In hotel table mode the position goes in place of the LCN.
void RaiseServiceAdd(AppState& s, int16_t c, const ServiceAddArguments& args);

// Whether the unit needs SERVICEADDAUDIO for this service and mask: it holds no
// entry for the service and the mask is not 255 (all tracks), or it holds one
// with another mask. A service without a CAM comes back as "": nothing to send.
bool AudioRequestNeeded(const std::array<AudioMaskEntry, 16>& list, const QString& service, int16_t mask);
// The mask the slot holds for the service: the first entry whose Service equals
// it exactly; none when no entry does.
std::optional<int16_t> HeldAudioMask(const std::array<AudioMaskEntry, 16>& list, const QString& service);

// Remove All is offered while the output carries something: for a tree with
// nodes, enabled exactly when it holds no "NOSERVICE"; nothing for an empty tree.
std::optional<bool> RemoveAllRule(const ServiceTree& outputTree);

// The tree's selected node, unless it is the root, in the highlight colour with
// white text; every other node white with black text.
void PaintSelection(ServiceTree& tree, uint32_t highlightRgb);

// The status messages of the routing handlers, in the current language.
enum class RoutingMessage : uint8_t {
  InputRootClicked,     // 150 & " " & node text
  InputServiceClicked,  // 151 & " " & node text
  OutputRootClicked,    // 152 & " " & node text
  OutputEntryClicked,   // 153 & " " & node text
  ServiceAdded,         // 101 & " ..."
  ServiceRemoved,       // 108 & " ..."
  AllServicesRemoved,   // 107 & " ..."
};
QString RoutingMessageText(const QString& languageCode, RoutingMessage which, const QString& nodeText = {});

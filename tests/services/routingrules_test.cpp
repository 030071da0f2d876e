// The routing rules as tables: which keys are services, the channel of each
// request by working mode and key, the audio-mask comparison, the Remove All
// rule, the selection colours and the status texts.
#include <gtest/gtest.h>

#include "qtprinters.h"
#include "services/routingrules.h"
#include "services/servicekeys.h"

namespace {
// Only the language and mode are set. Everything else keeps its default, so CamType is empty and
// hotel mode is off.
AppState InMode(const char* workingMode) {
  AppState s;
  s.LanguageCode = "eng";
  s.WorkingMode = workingMode;
  return s;
}

// The entries fill the list from the front, and the remaining slots stay value-initialised.
std::array<AudioMaskEntry, 16> SlotList(std::initializer_list<AudioMaskEntry> entries) {
  std::array<AudioMaskEntry, 16> list{};
  size_t n = 0;
  for (const AudioMaskEntry& e : entries) list[n++] = e;
  return list;
}
}  // namespace

// A normal key is S, an input digit, then at least one digit ("S0" fails). A hotel key adds one P
// and digits. Case is exact, and a space, a second P suffix or a bare P all fail. IsServiceKey
// matches the normal column.
TEST(RoutingKeys, OnlyTheServiceShapeIsAService) {
  const struct {
    const char* key;
    bool normal, hotel;
  } table[] = {
      {"S0123", true, false},     {"S112", true, false},      {"S0123P5", false, true},
      {"S00P3", false, true},     {"Root", false, false},     {"NOSERVICE", false, false},
      {"NOTRANSPONDER", false, false}, {"WAITINGSERVICE", false, false}, {"S0", false, false},
      {"s0123", false, false},    {"S0123P", false, false},   {"S0123p5", false, false},
      {"S0 123", false, false},   {"", false, false},         {"SX12", false, false},
      {"S0123P5P6", false, false},
  };
  for (const auto& row : table) {
    EXPECT_EQ(IsOutputServiceKey(row.key, false), row.normal) << row.key;
    EXPECT_EQ(IsOutputServiceKey(row.key, true), row.hotel) << row.key;
    EXPECT_EQ(IsServiceKey(row.key), row.normal) << row.key;
  }
}

// The prefix is cut only when its digit matches the input given. Otherwise the key comes back
// whole.
TEST(RoutingKeys, ServiceIdLosesEveryPrefixOfItsInput) {
  EXPECT_EQ(ServiceIdOfKey("S0123", 0), "123");
  EXPECT_EQ(ServiceIdOfKey("S112", 1), "12");
  EXPECT_EQ(ServiceIdOfKey("S11", 1), "1");
  // The other input's prefix stays: the twin-multiplexer edit cuts two characters instead.
  EXPECT_EQ(ServiceIdOfKey("S112", 0), "S112");
}

// The picture must be a nonzero number: "", "0", "x" and " " fail, while "12" and "9" pass. The
// key must be a service key and the text must not be empty, and the output check also rejects
// WAITINGSERVICE.
TEST(RoutingSelections, ValidOnlyWithPictureKeyAndText) {
  ServiceSelection s;
  s.InputKey = "S0123";
  s.InputText = "[123]Alpha";
  s.InputImage = "12";
  EXPECT_TRUE(InputSelectionValid(s));
  for (const char* image : {"", "0", "x", " "}) {
    ServiceSelection bad = s;
    bad.InputImage = image;
    EXPECT_FALSE(InputSelectionValid(bad)) << image;
  }
  ServiceSelection root = s;
  root.InputKey = "Root";
  EXPECT_FALSE(InputSelectionValid(root));
  ServiceSelection noText = s;
  noText.InputText.clear();
  EXPECT_FALSE(InputSelectionValid(noText));
  EXPECT_FALSE(InputSelectionValid(ServiceSelection{}));

  ServiceSelection out;
  out.OutputKey = "S0123";
  out.OutputText = "[123]Alpha";
  out.OutputImage = "9";
  EXPECT_TRUE(OutputSelectionValid(out));
  out.OutputKey = "WAITINGSERVICE";
  EXPECT_FALSE(OutputSelectionValid(out));
}

// In REMULTIPLEXER the tab picks the channel and Remove All resets only that tab. Any other mode
// string, including "" and lower-case "remultiplexer", follows the key: in these rows only keys
// starting with "S0" go to channel 0, and Remove All resets both channels.
TEST(RoutingChannels, ByModeAndKey) {
  const struct {
    const char* mode;
    int16_t control;
    const char* key;
    int16_t edit, remove;
    bool reset0, reset1;
  } table[] = {
      {"REMULTIPLEXER", 0, "S0123", 0, 0, true, false},
      {"REMULTIPLEXER", 1, "S1123", 1, 1, false, true},
      // The tab decides in REMULTIPLEXER mode, whatever the key says.
      {"REMULTIPLEXER", 1, "S0123", 1, 1, false, true},
      {"MULTIPLEXER", 0, "S0123", 0, 0, true, true},
      {"MULTIPLEXER", 0, "S112", 1, 1, true, true},
      {"MULTIPLEXER", 0, "s0123", 1, 1, true, true},
      {"", 0, "S0200", 0, 0, true, true},
      {"remultiplexer", 0, "S112", 1, 1, true, true},
  };
  for (const auto& row : table) {
    const AppState s = InMode(row.mode);
    EXPECT_EQ(EditChannel(s, row.control, row.key), row.edit) << row.mode << " " << row.key;
    EXPECT_EQ(RemoveChannel(s, row.control, row.key), row.remove) << row.mode << " " << row.key;
    const std::array<bool, 2> reset = RemoveAllChannels(s, row.control);
    EXPECT_EQ(reset[0], row.reset0) << row.mode << " " << row.control;
    EXPECT_EQ(reset[1], row.reset1) << row.mode << " " << row.control;
  }
  // The add channel depends only on the index.
  EXPECT_EQ(AddChannel(0), 0);
  EXPECT_EQ(AddChannel(1), 1);
}

// The braced fields are SID, LCN, position, decrypt and parental. In normal mode LCN 7 is stored
// and the position stays 0. In hotel mode position 3 is stored and the LCN of 44 set earlier is
// left as it was. Only the given index is flagged.
TEST(RoutingArguments, RaisedAddCarriesLcnOrPosition) {
  AppState s = InMode("REMULTIPLEXER");
  RaiseServiceAdd(s, 1, {"12", 7, 3, 1, 15});
  EXPECT_EQ(s.AddSid[1], "12");
  EXPECT_EQ(s.AddLcn[1], 7);
  EXPECT_EQ(s.AddPosition[1], 0);
  EXPECT_EQ(s.AddDecrypt[1], 1);
  EXPECT_EQ(s.AddParental[1], 15);
  EXPECT_EQ(s.AddHasLcn[1], kTrue);
  EXPECT_EQ(s.RequestServiceAdd[1], kTrue);
  EXPECT_EQ(s.RequestServiceAdd[0], kFalse);

  AppState hotel = InMode("REMULTIPLEXER");
  hotel.HotelMode = kTrue;
  hotel.AddLcn[0] = 44;
  RaiseServiceAdd(hotel, 0, {"123", 7, 3, 0, 0});
  EXPECT_EQ(hotel.AddPosition[0], 3);
  EXPECT_EQ(hotel.AddLcn[0], 44);
}

// A request is needed when the chosen mask differs from the mask the slot list holds for the
// service. An unlisted service counts as 255: 255 needs no request, 3 does. An empty service never
// requests, even against a full list. Service text must match exactly, so "0123" is not "123".
TEST(RoutingAudio, ComparisonWithTheSlotList) {
  const auto listed = SlotList({{"77", 5}, {"123", 3}});
  const auto full = [] {
    std::array<AudioMaskEntry, 16> l{};
    // Sixteen distinct services, 1000 to 1015, each with mask 255, so the list has no free entry.
    for (size_t n = 0; n < l.size(); ++n) l[n] = {QString::number(1000 + n), 255};
    return l;
  }();
  const struct {
    const char* what;
    std::array<AudioMaskEntry, 16> list;
    const char* service;
    int16_t mask;
    bool request;
  } table[] = {
      {"absent, all tracks", listed, "200", 255, false},
      {"absent, tracks 0 and 1", listed, "200", 3, true},
      {"listed 3, chosen 3", listed, "123", 3, false},
      {"listed 3, chosen 255", listed, "123", 255, true},
      {"listed 5, chosen 0", listed, "77", 0, true},
      {"no CAM, free entries", listed, "", 0, false},
      {"no CAM, full list", full, "", 0, false},
      {"exact text only", listed, "0123", 3, true},
  };
  for (const auto& row : table)
    EXPECT_EQ(AudioRequestNeeded(row.list, row.service, row.mask), row.request) << row.what;
  // The held mask is the listed value, or nullopt when the service is absent.
  EXPECT_EQ(HeldAudioMask(listed, "77"), std::optional<int16_t>(5));
  EXPECT_EQ(HeldAudioMask(listed, "78"), std::nullopt);
}

// An empty tree gives no decision (nullopt). A root alone or a root with services enables Remove
// All, and only a root holding NOSERVICE disables it.
TEST(RoutingRemoveAll, EnabledUnlessNothingIsRouted) {
  ServiceTree empty;
  EXPECT_EQ(RemoveAllRule(empty), std::nullopt);
  ServiceTree routed;
  routed.Add("", "Root", "DVB-T", 9);
  EXPECT_EQ(RemoveAllRule(routed), std::optional<bool>(true));
  routed.Add("Root", "S0123", "[123]Alpha", 12);
  EXPECT_EQ(RemoveAllRule(routed), std::optional<bool>(true));
  ServiceTree nothing;
  nothing.Add("", "Root", "DVB-T", 9);
  nothing.Add("Root", "NOSERVICE", "No Service on output channel.", 7);
  EXPECT_EQ(RemoveAllRule(nothing), std::optional<bool>(false));
}

// The selected non-root node gets the highlight back colour with white text. Every other node,
// including node 3 with its own colours, goes back to white on black. Selecting the root leaves
// nothing highlighted.
TEST(RoutingColours, SelectedServiceHighlightedRootNever) {
  ServiceTree t;
  t.Add("", "Root", "root", 9);
  t.Add("Root", "S01", "[1]A", 12);
  t.Add("Root", "S02", "[2]B", 12);
  t.SetColours(3, 0x123456, 0x654321);
  t.Select(2);
  PaintSelection(t, 0x3399FF);
  EXPECT_EQ(t.NodeAt(2)->BackColor, 0x3399FFu);
  EXPECT_EQ(t.NodeAt(2)->ForeColor, kNodeWhite);
  for (int place : {1, 3}) {
    EXPECT_EQ(t.NodeAt(place)->BackColor, kNodeWhite) << place;
    EXPECT_EQ(t.NodeAt(place)->ForeColor, kNodeBlack) << place;
  }
  t.Select(1);
  PaintSelection(t, 0x3399FF);
  for (int place : {1, 2, 3}) EXPECT_EQ(t.NodeAt(place)->BackColor, kNodeWhite) << place;
}

// The node text is appended after the fixed words. Messages with no node take "", and the language
// code chooses the words.
TEST(RoutingMessages, TextsOfTheCurrentLanguage) {
  const struct {
    const char* lc;
    RoutingMessage which;
    const char* node;
    const char* text;
  } table[] = {
      {"eng", RoutingMessage::InputRootClicked, "DVB-S/S2 - [Astra]", "Selected Satellite DVB-S/S2 - [Astra]"},
      {"eng", RoutingMessage::InputServiceClicked, "[1]A", "Selected Service Input [1]A"},
      {"eng", RoutingMessage::OutputRootClicked, "DVB-T - [474.000 MHz]", "Selected Terrestrial DVB-T - [474.000 MHz]"},
      {"eng", RoutingMessage::OutputEntryClicked, "[1]A", "Selected Service Output [1]A"},
      {"eng", RoutingMessage::ServiceAdded, "", "Add Service on output channel ..."},
      {"eng", RoutingMessage::ServiceRemoved, "", "Remove Service on output channel ..."},
      {"eng", RoutingMessage::AllServicesRemoved, "", "Clear all output Services ..."},
      {"ita", RoutingMessage::ServiceAdded, "", "Aggiunta servizio al canale di uscita ..."},
  };
  for (const auto& row : table)
    EXPECT_EQ(RoutingMessageText(row.lc, row.which, row.node), row.text) << row.text;
}

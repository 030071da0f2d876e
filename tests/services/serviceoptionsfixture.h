#pragma once
// The options dialogs' test fixture: the records of one unit and a node put
// into the selection record as the routing handlers leave it.
#include <gtest/gtest.h>

#include "qtprinters.h"
#include "services/serviceoptions.h"
class ServiceOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    s.LanguageCode = "eng";
    s.DecimalSeparator = ".";
    s.WorkingMode = "REMULTIPLEXER";
    s.SoftwareVersion = "7.10";
  }
  // Puts a node into Selection(list) as the routing handlers leave it.
  void Node(int16_t list, const char* key, const char* text, const char* image = "12", const char* position = "") {
    ServiceSelection& picked = s.Selection[static_cast<size_t>(list)];
    picked.OutputKey = key;
    picked.OutputText = text;
    picked.OutputImage = image;
    picked.OutputPositionKey = position;
  }
  ServiceOptionsForm Show(int16_t list = 0, int16_t service = 0) {
    return LoadServiceOptions(s, false, list, service);
  }
  ServiceOptionsForm ShowHotel(int16_t list = 0, int16_t service = 0) {
    return LoadServiceOptions(s, true, list, service);
  }
  ServiceOptionsResult Change(const ServiceOptionsForm& f) {
    const std::optional<ServiceOptionsResult> r = CommitServiceOptions(s, f);
    EXPECT_TRUE(r.has_value());
    return r.value_or(ServiceOptionsResult{});
  }

  AppState s;
};

inline std::array<bool, 8> Boxes(std::initializer_list<int> ticked) {
  std::array<bool, 8> boxes{};
  for (int n : ticked) boxes[static_cast<size_t>(n)] = true;
  return boxes;
}

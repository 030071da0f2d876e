#pragma once
// Units as the configuration files and the report see them: records and
// output trees built through the real list builder, golden-file comparison,
// a "," locale for the duration of a test, and a recording message box.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <initializer_list>
#include <vector>

#include "app/platform.h"
#include "qtprinters.h"
#include "services/servicetree.h"
#include "state/appstate.h"

// "OK n" and the lines, each ended by CR LF: a GETLISTCHANNEL reply.
QString ListReply(std::initializer_list<const char*> lines);
// Fills the output tree of `channel` from a list reply, as the engine does.
::testing::AssertionResult BuildOutput(AppState& s, ServiceTrees& trees, int16_t channel,
                                       std::initializer_list<const char*> lines);

// A unit in the state the identity, tuner, channel, NIT and CAM replies leave.
struct Unit {
  AppState s;
  ServiceTrees trees;
};
// One input, satellite in, DVB-T out, a CAM, software 7.30, normal table.
void SatToDvbtWithCam(Unit& u);
// One input, terrestrial in, DVB-C out, no CI slot, software 6.15, hotel table.
void DttToDvbcHotel(Unit& u);
// One input, ASI in, IP out, software 7.20.
void AsiToEthernet(Unit& u);
// Two inputs sharing output A ("MULTIPLEXER"), two CI slots, software 7.10.
void TwoInputsSharedOutput(Unit& u);
// One input, satellite in, DVB-C out, software 7.30 (report fixture).
void SatToDvbcReport(Unit& u);
// Two inputs, "REMULTIPLEXER", hotel table, DVB-T on A and DVB-S on B,
// software 6.16 (report fixture).
void TwoInputsRemultiplexerHotel(Unit& u);

// Compares with tests/configfiles/golden/<name>. With CONFIGFILES_UPDATE_GOLDEN
// set the file is written first, to be read by eye before it is committed.
::testing::AssertionResult MatchesGolden(const QString& name, const QByteArray& bytes);

// The user's locale writes "," as decimal separator for as long as it lives.
class CommaLocale {
 public:
  CommaLocale();
  ~CommaLocale();
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

 private:
  QLocale previous_;
};

class RecordingNotifier final : public platform::Notifier {
 public:
  RecordingNotifier() { platform::setNotifier(this); }
  ~RecordingNotifier() override { platform::setNotifier(nullptr); }
  void information(const QString& title, const QString& text) override { boxes.push_back({title, text}); }
  void critical(const QString& title, const QString& text) override { boxes.push_back({title, text}); }
  // The writers never ask; a question would count as a box, answered No.
  bool question(const QString& title, const QString& text) override {
    boxes.push_back({title, text});
    return false;
  }
  bool warningQuestion(const QString& title, const QString& text) override { return question(title, text); }
  struct Box {
    QString title, text;
  };
  std::vector<Box> boxes;
};

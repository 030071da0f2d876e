// A Tune Out committed while the engine reads the modulator settings back
// (GETCHANNEL of an input reload, a refresh, or the read-back of an earlier
// CHANNEL): the dialog's values and the read's answer land in the same output
// records. CHANNEL must carry the dialog's values, and its own read-back
// follows it. The engine, the command states and the simulated unit in
// process, on virtual time.
#include <gtest/gtest.h>

#include <functional>

#include "link/devicereset.h"
#include "qtprinters.h"
#include "support/engineharness.h"
#include "tuning/outputtuning.h"
#include "tuning/planpicker.h"
#include "tuning/terrestrialtuning.h"
#include "tuning/tunecommands.h"

namespace {
using enginetest::EngineHarness;

struct Output {
  const char* name;
  QByteArray overrides;                   // over the two-input profile
  std::function<void(AppState&)> commit;  // what the dialog's Tune does
  QByteArray channelLine;                 // the line that must go out
  std::function<bool(EngineHarness&)> unitAndRecordsHold;  // after the read-back
};

const Output kOutputs[] = {
    {"DVB-T", "",
     [](AppState& s) {
       tuning::PlanPicker picker;
       tuning::DvbtOutputForm f = tuning::OpenDvbtOutput(s, 0, picker, QStringLiteral("."));
       f.FrequencyText = QStringLiteral("650");
       f.Fec = 3;
       f.Mapping = 1;
       f.Guard = 2;
       picker.Close();
       tuning::CommitDvbtOutput(s, 0, f, picker, QStringLiteral("."));
       tuning::FinishTuning(s, tuning::TuningDialog::DvbtOutput, 0, false, QStringLiteral("eng"));
     },
     "CHANNEL 650000, 3, 1, 0, 2, 0, 0",
     [](EngineHarness& h) {
       const auto& unit = h.Unit().state().out;
       const OutputRecord& a = h.s.Output[0];
       // Output B of the two-input unit is derived from the same settings, a channel up.
       return unit.dvbtKhz == 650000 && unit.dvbtFec == 3 && unit.dvbtGuard == 2 && a.DvbtFrequency == 650.0f &&
              a.DvbtFec == 3 && a.DvbtMapping == 1 && h.s.Output[1].DvbtFrequency == 658.0f;
     }},
    {"IP", "[unit]\noutput=DVB-ETH\n",
     [](AppState& s) {
       tuning::IpOutputForm f = tuning::OpenIpOutput(s, 0);
       f.OutputRate = QStringLiteral("20000");
       f.SourcePort = QStringLiteral("1234");
       f.DestinationIp = {QStringLiteral("239"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
       tuning::CommitIpOutput(s, 0, f);
       tuning::FinishTuning(s, tuning::TuningDialog::IpOutput, 0, false, QStringLiteral("eng"));
     },
     "",  // built from the unit's own addresses: checked field by field below
     [](EngineHarness& h) {
       const auto& unit = h.Unit().state().out;
       const OutputRecord& a = h.s.Output[0];
       return unit.ethRate == 20000 && unit.ethSourcePort == 1234 && a.EthOutputRate == 20000 &&
              a.EthSourcePort == 1234 && a.EthDestinationIp == std::array<int16_t, 4>{239, 1, 2, 3};
     }},
};

enum class Read { None, Raised, OnTheWire };

TEST(TuneOutDuringRead, TheChannelLineCarriesTheDialogsValuesAndIsReadBack) {
  const struct {
    const char* name;
    Read read;
  } timings[] = {{"no read", Read::None}, {"read raised", Read::Raised}, {"read on the wire", Read::OnTheWire}};
  for (const Output& output : kOutputs) {
    for (const auto& t : timings) {
      SCOPED_TRACE(std::string(output.name) + ", " + t.name);
      enginetest::HarnessOptions o;
      o.profile = QStringLiteral("twin");
      o.overrides = output.overrides;
      EngineHarness h(o);
      h.Connect();
      ASSERT_TRUE(h.Settle());
      const size_t mark = h.Sent().size();
      if (t.read != Read::None) {
        // The reload of input A raises GETCHANNEL among its reads.
        RaiseInputReload(h.s, 0);
        ASSERT_TRUE(h.RunUntil(
            [&] {
              if (t.read == Read::OnTheWire)
                return h.Sent().size() > mark && h.Sent().back().line == "GETCHANNEL" &&
                       h.s.CommandState == cmd::GetChannel;
              // Resting past slot 5 with the reload's reads done; the read
              // raised there is served, in slot 4, before the change.
              return h.s.CommandState == kStateIdle && h.s.PollIndex > cmd::Channel &&
                     h.s.RequestInputReload[0] == kFalse && h.s.RequestGetChannel == kFalse;
            },
            10000));
        if (t.read == Read::Raised) h.s.RequestGetChannel = kTrue;
      }
      const OutputRecord before = h.s.Output[0];
      output.commit(h.s);
      ASSERT_TRUE(h.Settle());

      const QList<QByteArray> sent = h.Lines(mark);
      qsizetype change = -1;
      for (qsizetype k = 0; k < sent.size() && change < 0; ++k)
        if (sent[k].startsWith("CHANNEL ")) change = k;
      ASSERT_GE(change, 0) << sent.join(" | ").toStdString();
      if (!output.channelLine.isEmpty()) {
        EXPECT_EQ(sent[change], output.channelLine);
      } else {
        const QList<QByteArray> fields = sent[change].mid(8).split(',');
        ASSERT_EQ(fields.size(), 7) << sent[change].toStdString();
        EXPECT_EQ(fields[0].trimmed(), "20000");
        EXPECT_EQ(fields[2].trimmed(), "239.1.2.3");
        EXPECT_EQ(fields[4].trimmed(), "1234");
        // What the dialog left alone goes back as the unit had it.
        EXPECT_EQ(fields[5].trimmed(), QByteArray::number(before.EthDestinationPort));
      }
      if (t.read != Read::None) {
        EXPECT_TRUE(sent.mid(0, change).contains("GETCHANNEL")) << sent.join(" | ").toStdString();
      }
      EXPECT_TRUE(sent.mid(change + 1).contains("GETCHANNEL")) << sent.join(" | ").toStdString();
      EXPECT_TRUE(output.unitAndRecordsHold(h));
    }
  }
}

}  // namespace

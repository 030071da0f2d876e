// The six tuning dialogs offscreen: what each shows for a record, what its
// controls do together, what Tune commits and that Cancel commits nothing.
// The close box, Alt+F4, Esc and captions are the shared dialog rules' test.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>

#include "app/filehelpers.h"
#include "ui/widgets/keyedstatusbar.h"
#include "tuning/gui/frmsintoniacable.h"
#include "tuning/gui/frmsintoniadtt.h"
#include "tuning/gui/frmsintoniaethout.h"
#include "tuning/gui/frmsintoniasat.h"
#include "tuning/gui/frmsintoniasatout.h"
#include "tuning/gui/frmsintoniatv.h"
#include "tuning/gui/tunecommand.h"
#include "tuningwindows_support.h"

namespace {

// Satellite rows of the sample plan, in [List] order.
constexpr int kVela = 1, kOrbis = 2, kTestbed = 4;

TEST_F(TuningWindows, SatelliteTransponderPickSetsOscillatorToneAndPowerAndTuneCommitsIt) {
  // Offline start, so the records set below are not reset by the link's ticks.
  StartOffline();
  auto& sat = Dialog<frmSintoniaSAT>("frmSintoniaSAT");
  state.SoftwareVersion = "7.20";
  // Record indexes count from 0 and grid rows from 1, hence the minus one.
  state.Input[0].SatelliteIndex = kOrbis - 1;
  state.Input[0].SatFrequency = 11112;
  state.Input[0].SatSymbolRate = 27500;
  state.Input[0].SatOscillator = 1;
  state.Input[0].SatTone = 1;
  Show(sat, 0, [](ModalDriver& d) {
    // The reported transponder's row is the current one.
    EXPECT_EQ(Get<kit::FlexGrid>(d, "gridMuxes")->Row(), 2);
    EXPECT_EQ(Text(d, "txtFrequecySat"), "11112");
    PickRow(d, "gridSatellites", kTestbed);
    // The first transponder of the new satellite is put into the fields: 11700 MHz, V.
    EXPECT_EQ(Text(d, "txtFrequecySat"), "11700");
    // 11700 V takes oscillator option 1 with no tone and power option 0. The 11701 H pick below
    // switches to oscillator 2, tone on and power 1.
    EXPECT_TRUE(Get<QRadioButton>(d, "optOscillator(1)")->isChecked());
    EXPECT_FALSE(Get<QCheckBox>(d, "chk22KHzTone")->isChecked());
    EXPECT_TRUE(Get<QRadioButton>(d, "optLNBPower(0)")->isChecked());
    PickRow(d, "gridMuxes", 2);  // 11701 H
    EXPECT_TRUE(Get<QRadioButton>(d, "optOscillator(2)")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>(d, "chk22KHzTone")->isChecked());
    EXPECT_TRUE(Get<QRadioButton>(d, "optLNBPower(1)")->isChecked());
    // With software 7.20 the DiSEqC ports are enabled. The requested tone code takes the port
    // option times 16 plus the tone, so port option 2 with the tone gives 0x21.
    Get<QRadioButton>(d, "optDiseqc(2)")->click();
    Tune(d);
  });
  EXPECT_FALSE(sat.PressCancel);
  const InputRecord& in = state.Input[0];
  EXPECT_EQ(in.ReqSatFrequency, 11701);
  EXPECT_EQ(in.ReqSatPolarization, 1);
  // The requested oscillator code is 1 even though option 2 is checked, so the code and the option
  // index differ.
  EXPECT_EQ(in.ReqSatOscillator, 1);
  EXPECT_EQ(in.ReqSatTone, 0x21);  // tone and port B
  EXPECT_EQ(in.SatelliteIndex, kTestbed - 1);
  // Row 2 of the muxes grid is stored as transponder index 1.
  EXPECT_EQ(in.TransponderIndex, 1);
  EXPECT_EQ(in.SatelliteName, "Testbed 179.9W");
}

TEST_F(TuningWindows, SatelliteBandEdgesByPick) {
  StartOffline();
  auto& sat = Dialog<frmSintoniaSAT>("frmSintoniaSAT");
  state.Input[0].SatelliteIndex = kTestbed - 1;
  struct Case {
    int row;
    const char* frequency;
    const char* oscillator;
    bool tone;
  };
  // 4200 takes the 5150 MHz oscillator; 4201 the 9750 MHz one, which moves the box into its band.
  const Case cases[] = {{1, "11700", "optOscillator(1)", false},
                        {2, "11701", "optOscillator(2)", true},
                        {3, "4200", "optOscillator(0)", false},
                        {4, "10700", "optOscillator(1)", false}};
  Show(sat, 0, [&](ModalDriver& d) {
    for (const Case& c : cases) {
      PickRow(d, "gridMuxes", c.row);
      // Setting the current cell and a mouse click on the same row must give the same fields.
      ClickRow(d, "gridMuxes", c.row);
      EXPECT_EQ(Text(d, "txtFrequecySat"), c.frequency) << c.row;
      EXPECT_TRUE(Get<QRadioButton>(d, c.oscillator)->isChecked()) << c.row;
      EXPECT_EQ(Get<QCheckBox>(d, "chk22KHzTone")->isChecked(), c.tone) << c.row;
    }
    Cancel(d);
  });
}

TEST_F(TuningWindows, NoLnbPowerFlashesRedWhileSelected) {
  StartOffline();
  auto& sat = Dialog<frmSintoniaSAT>("frmSintoniaSAT");
  state.Input[0].SatelliteIndex = kTestbed - 1;
  Show(sat, 0, [&](ModalDriver& d) {
    EXPECT_FALSE(sat.TimerBlink()->isActive());
    // A lower-case "v" selects the no-power option, which starts the blink timer at 500 ms.
    PickRow(d, "gridMuxes", 5);  // 12000,v: a lower-case v is no polarization
    EXPECT_TRUE(Get<QRadioButton>(d, "optLNBPower(2)")->isChecked());
    EXPECT_TRUE(sat.TimerBlink()->isActive());
    EXPECT_EQ(sat.TimerBlink()->interval(), 500);
    // Before the first tick the face is not red; it is kept so the toggling can be compared
    // against it.
    const QColor face = sat.NoLnbPowerBackColor();
    EXPECT_NE(face, QColor(255, 0, 0));
    // What is drawn: the option's corners (clear of the circle and the text)
    // are red, also while it has the focus.
    auto* option = Get<QRadioButton>(d, "optLNBPower(2)");
    // Grabs the option as drawn and takes its four corner pixels.
    const auto corners = [option] {
      const QImage drawn = option->grab().toImage();
      const int w = drawn.width() - 1, h = drawn.height() - 1;
      return QList<QColor>{drawn.pixelColor(0, 0), drawn.pixelColor(w, 0), drawn.pixelColor(0, h),
                           drawn.pixelColor(w, h)};
    };
    const QList<QColor> red(4, QColor(255, 0, 0));
    // Each tick toggles between red and the original face, both with and without the focus. Two
    // ticks per pass bring it back to the face.
    for (bool focus : {false, true}) {
      SCOPED_TRACE(focus ? "with the focus" : "without the focus");
      if (focus) option->setFocus();
      sat.TimerBlink_Timer();
      EXPECT_EQ(sat.NoLnbPowerBackColor(), QColor(255, 0, 0));
      EXPECT_EQ(corners(), red);
      sat.TimerBlink_Timer();
      EXPECT_EQ(sat.NoLnbPowerBackColor(), face);
      EXPECT_EQ(corners(), QList<QColor>(4, face));
    }
    // This third tick leaves the option red. Choosing power 0 must then stop the timer and restore
    // the face even mid-flash.
    sat.TimerBlink_Timer();
    Get<QRadioButton>(d, "optLNBPower(0)")->click();
    EXPECT_FALSE(sat.TimerBlink()->isActive());
    EXPECT_EQ(sat.NoLnbPowerBackColor(), face);
    Cancel(d);
  });
  // The record's own code selects the option at the next opening and runs its handler.
  state.Input[0].SatPolarization = 2;
  Show(sat, 0, [&](ModalDriver& d) {
    EXPECT_TRUE(sat.TimerBlink()->isActive());
    Cancel(d);
  });
  // Closed with the option still selected: nothing flashes on a hidden dialog.
  EXPECT_FALSE(sat.TimerBlink()->isActive());
  Show(sat, 0, [&](ModalDriver& d) {
    EXPECT_TRUE(sat.TimerBlink()->isActive());
    Tune(d);
  });
  EXPECT_FALSE(sat.TimerBlink()->isActive());
}

TEST_F(TuningWindows, SatelliteOscillatorOfTheRecordClampsTheFrequencyAtOpening) {
  StartOffline();
  auto& sat = Dialog<frmSintoniaSAT>("frmSintoniaSAT");
  // A zeroed record: the 9750 MHz oscillator's clamp keeps 0 MHz from being requested.
  Show(sat, 1, [](ModalDriver& d) {
    EXPECT_EQ(Text(d, "txtFrequecySat"), "10700");
    Tune(d);
  });
  EXPECT_EQ(state.Input[1].ReqSatFrequency, 10700);
  // 11000 MHz reported with the 5150 MHz oscillator shows the top of its band.
  state.Input[0].SatFrequency = 11000;
  // Oscillator code 2 selects option 0. The reported 11000 is above that band and shows as 4200.
  state.Input[0].SatOscillator = 2;
  Show(sat, 0, [](ModalDriver& d) {
    EXPECT_TRUE(Get<QRadioButton>(d, "optOscillator(0)")->isChecked());
    EXPECT_EQ(Text(d, "txtFrequecySat"), "4200");
    // Choosing the 9750 MHz oscillator runs its clamp as well.
    Get<QRadioButton>(d, "optOscillator(1)")->click();
    EXPECT_EQ(Text(d, "txtFrequecySat"), "10700");
    Cancel(d);
  });
}

TEST_F(TuningWindows, TuneRunsTheLeaveCheckOfTheFocusedBoxOnly) {
  StartOffline();
  auto& sat = Dialog<frmSintoniaSAT>("frmSintoniaSAT");
  state.Input[0].SatelliteIndex = kTestbed - 1;
  Show(sat, 0, [](ModalDriver& d) {
    // A pick fills 1000 ksym/s, below the box's range; nothing clamps it
    // unless that box gets and loses the focus.
    PickRow(d, "gridMuxes", 6);
    EXPECT_EQ(Text(d, "txtSymbolRate"), "1000");
    // Typing leaves the focus in the frequency box. Tune then runs only that box's check, so 9000
    // becomes 10700 while the symbol rate is sent as 1000.
    d.Type("txtFrequecySat", "9000");
    Tune(d);
  });
  EXPECT_EQ(state.Input[0].ReqSatFrequency, 10700);
  EXPECT_EQ(state.Input[0].ReqSatSymbolRate, 1000);
}

TEST_F(TuningWindows, DiseqcOnlyAboveSoftware615) {
  StartOffline();
  auto& sat = Dialog<frmSintoniaSAT>("frmSintoniaSAT");
  // 0x31 is port option 3 with the tone, by the tone code described in the first satellite test.
  state.Input[0].SatTone = 0x31;
  state.SoftwareVersion = "6.15";
  // At 6.15 every port option is disabled and unchecked. Tune then keeps the tone but drops the
  // port, giving code 1.
  Show(sat, 0, [](ModalDriver& d) {
    for (int p = 0; p < 5; ++p) {
      auto* port = Get<QRadioButton>(d, qPrintable(QStringLiteral("optDiseqc(%1)").arg(p)));
      EXPECT_FALSE(port->isEnabled()) << p;
      EXPECT_FALSE(port->isChecked()) << p;
    }
    Tune(d);
  });
  EXPECT_EQ(state.Input[0].ReqSatTone, 1);
  state.SoftwareVersion = "6.16";
  // At 6.16 the ports are enabled, and the record's 0x31 selects port 3 with the tone again.
  Show(sat, 0, [](ModalDriver& d) {
    EXPECT_TRUE(Get<QRadioButton>(d, "optDiseqc(3)")->isEnabled());
    EXPECT_TRUE(Get<QRadioButton>(d, "optDiseqc(3)")->isChecked());  // port C
    EXPECT_TRUE(Get<QCheckBox>(d, "chk22KHzTone")->isChecked());
    Tune(d);
  });
  EXPECT_EQ(state.Input[0].ReqSatTone, 0x31);
}

TEST_F(TuningWindows, SatelliteCancelChangesNothing) {
  StartOffline();
  auto& sat = Dialog<frmSintoniaSAT>("frmSintoniaSAT");
  state.Input[0].SatelliteIndex = kOrbis - 1;
  // This first Tune stores the baseline that the cancelled opening must leave untouched.
  Show(sat, 0, [](ModalDriver& d) { Tune(d); });
  const InputRecord a = state.Input[0];
  const InputRecord b = state.Input[1];
  // The satellite, transponder and symbol rate are all changed before the cancel.
  Show(sat, 0, [](ModalDriver& d) {
    PickRow(d, "gridSatellites", kVela);
    PickRow(d, "gridMuxes", 3);
    d.Type("txtSymbolRate", "30000");
    Cancel(d);
  });
  EXPECT_TRUE(sat.PressCancel);
  EXPECT_EQ(state.Input[0].ReqSatFrequency, a.ReqSatFrequency);
  EXPECT_EQ(state.Input[0].ReqSatSymbolRate, a.ReqSatSymbolRate);
  EXPECT_EQ(state.Input[0].SatelliteIndex, a.SatelliteIndex);
  EXPECT_EQ(state.Input[0].TransponderIndex, a.TransponderIndex);
  EXPECT_EQ(state.Input[0].SatelliteName, a.SatelliteName);
  EXPECT_EQ(state.Input[0].TransponderEntries, a.TransponderEntries);
  // Input B's transponder list must stay as it was too.
  EXPECT_EQ(state.Input[1].TransponderEntries, b.TransponderEntries);
  // The next opening shows the saved satellite again.
  Show(sat, 0, [](ModalDriver& d) {
    EXPECT_EQ(Get<kit::FlexGrid>(d, "gridSatellites")->Row(), kOrbis);
    Cancel(d);
  });
}

TEST_F(TuningWindows, SatelliteGridsAndTextsFollowTheLanguage) {
  // The configuration is written before StartOffline, so the dialog opens in German.
  WriteConfig("language=deu\r\nlanguageselect=0\r\nsplash=0\r\n");
  StartOffline();
  auto& sat = Dialog<frmSintoniaSAT>("frmSintoniaSAT");
  state.Input[0].SatelliteIndex = kOrbis - 1;
  const QString sep = state.DecimalSeparator;
  Show(sat, 0, [sep](ModalDriver& d) {
    auto* sats = Get<kit::FlexGrid>(d, "gridSatellites");
    EXPECT_EQ(sats->TextMatrix(0, 0), GetLangString("deu", 69));
    EXPECT_EQ(sats->TextMatrix(0, 1), GetLangString("deu", 70));
    EXPECT_EQ(Get<kit::FlexGrid>(d, "gridMuxes")->TextMatrix(0, 2), GetLangString("deu", 17));
    // The orbital position uses the state's decimal separator.
    EXPECT_EQ(sats->TextMatrix(kOrbis, 0), "13" + sep + QString::fromUtf8("0° E"));
    EXPECT_EQ(sats->TextMatrix(kOrbis, 1), "Orbis 1");
    // Row 6 is a satellite without a name, which shows a language string instead.
    EXPECT_EQ(sats->TextMatrix(6, 1), GetLangString("deu", 89));  // a satellite without a name
    EXPECT_EQ(Get<QLabel>(d, "lblMuxes")->text(), GetLangString("deu", 67) + " Orbis 1");
    EXPECT_EQ(Get<QPushButton>(d, "cmdCancelSAT")->text(), GetLangString("deu", 4));
    Cancel(d);
  });
}

TEST_F(TuningWindows, TerrestrialPickThenTuneRequestsFrequencyAndBand) {
  StartOffline();
  auto& dtt = Dialog<frmSintoniaDTT>("frmSintoniaDTT");
  // Channel 1's record reports 474 MHz, which selects channel C21 in the saved region "0146".
  state.Input[1].DttFrequency = 474.0f;
  Show(dtt, 1, [](ModalDriver& d) {
    auto* regions = Get<kit::FlexGrid>(d, "gridRegions");
    auto* channels = Get<kit::FlexGrid>(d, "gridChannels");
    // The saved region and the reported frequency's channel.
    EXPECT_EQ(regions->TextMatrix(regions->Row(), 0), "0146");
    EXPECT_EQ(channels->TextMatrix(channels->Row(), 0), "C21");
    EXPECT_EQ(Text(d, "txtFrequencyTV"), "474.000");
    PickRow(d, "gridChannels", 24);
    EXPECT_EQ(channels->TextMatrix(24, 0), "C42");
    EXPECT_EQ(Text(d, "txtFrequencyTV"), "642.000");
    EXPECT_EQ(Get<QComboBox>(d, "cmbBand")->currentIndex(), 0);
    Tune(d);
  });
  EXPECT_FLOAT_EQ(state.Input[1].ReqDttFrequency, 642.0f);
  EXPECT_EQ(state.Input[1].ReqDttBand, 0);
  EXPECT_EQ(state.Input[1].DttChannelName, "C42");
  // Grid row 24 is stored as channel index 23.
  EXPECT_EQ(state.Input[1].DttChannelIndex, 23);
}

TEST_F(TuningWindows, TerrestrialFrequencyBoxClampsOnLeavingAndEmptyReadsAsTheBound) {
  StartOffline();
  auto& dtt = Dialog<frmSintoniaDTT>("frmSintoniaDTT");
  struct Case {
    const char* typed;
    const char* shown;
  };
  // 47.4 clamps up to 48, and 858.5 rounds half-even to 858, so it stays as typed. 900 clamps down
  // to 858.
  const Case cases[] = {{"47.4", "48.000"}, {"858.5", "858.500"}, {"900", "858.000"}};
  Show(dtt, 0, [&](ModalDriver& d) {
    for (const Case& c : cases) {
      d.Type("txtFrequencyTV", c.typed);
      d.Key("txtFrequencyTV", Qt::Key_Return);  // Enter moves on, which runs the check
      EXPECT_EQ(Text(d, "txtFrequencyTV"), c.shown) << c.typed;
    }
    // Emptied with Backspace and left through Tune: the box reads 0, clamped to 48.
    d.Type("txtFrequencyTV", "");
    d.Key("txtFrequencyTV", Qt::Key_Backspace);
    EXPECT_EQ(Text(d, "txtFrequencyTV"), "");
    Tune(d);
  });
  EXPECT_FLOAT_EQ(state.Input[0].ReqDttFrequency, 48.0f);
}

TEST_F(TuningWindows, TerrestrialCancelRestoresBothInputsChannelLists) {
  StartOffline();
  auto& dtt = Dialog<frmSintoniaDTT>("frmSintoniaDTT");
  const InputRecord a = state.Input[0];
  const InputRecord b = state.Input[1];
  ASSERT_FALSE(a.DttChannelEntries.isEmpty());
  Show(dtt, 0, [](ModalDriver& d) {
    // Picking another region puts its first channel, 474 MHz, into the fields.
    PickRow(d, "gridRegions", 1);  // another region: its first channel into the fields
    EXPECT_EQ(Text(d, "txtFrequencyTV"), "474.000");
    Cancel(d);
  });
  // Both inputs' records are compared, not only the shown channel's.
  for (int i = 0; i < 2; ++i) {
    const InputRecord& before = i == 0 ? a : b;
    EXPECT_EQ(state.Input[i].DttChannelEntries, before.DttChannelEntries) << i;
    EXPECT_EQ(state.Input[i].DttChannelName, before.DttChannelName) << i;
    EXPECT_EQ(state.Input[i].DttChannelIndex, before.DttChannelIndex) << i;
    EXPECT_EQ(state.Input[i].DttRegionIndex, before.DttRegionIndex) << i;
    EXPECT_FLOAT_EQ(state.Input[i].ReqDttFrequency, before.ReqDttFrequency) << i;
  }
}

TEST_F(TuningWindows, DvbtEnablingByViewAndHardware) {
  StartOffline();
  auto& tv = Dialog<frmSintoniaTV>("frmSintoniaTV");
  struct Case {
    int16_t advanced;
    const char* hardware;
    bool modulation;
    bool mode;
  };
  // In the basic view the modulation and mode controls are disabled. In the advanced view with
  // hardware 0.00 or 2.50 all of them are enabled, while with 5.00 the mode and in-depth controls
  // stay disabled. The frequency, band and grids are enabled in every case. The cell ID box is
  // disabled while its check box is unticked.
  const Case cases[] = {{0, "0.00", false, false}, {1, "0.00", true, true}, {1, "2.50", true, true},
                        {1, "5.00", true, false}};
  for (const Case& c : cases) {
    state.AdvancedMode = c.advanced;
    state.HardwareVersion = c.hardware;
    Show(tv, 0, [&](ModalDriver& d) {
      for (const char* name : {"cmbFEC", "cmbMapping", "cmbGuard", "chkCellID"})
        EXPECT_EQ(Get<QWidget>(d, name)->isEnabled(), c.modulation) << name << " " << c.hardware;
      for (const char* name : {"cmbMode", "chkInDepth"})
        EXPECT_EQ(Get<QWidget>(d, name)->isEnabled(), c.mode) << name << " " << c.hardware;
      for (const char* name : {"txtFrequencyTV", "cmbBand", "gridRegions", "gridChannels"})
        EXPECT_TRUE(Get<QWidget>(d, name)->isEnabled()) << name;
      EXPECT_FALSE(Get<QWidget>(d, "txtCellID")->isEnabled());
      Cancel(d);
    });
  }
}

TEST_F(TuningWindows, DvbtCellIdTickedTypedAndCleared) {
  StartOffline();
  auto& tv = Dialog<frmSintoniaTV>("frmSintoniaTV");
  state.AdvancedMode = 1;
  state.Output[0].DvbtCellIdStatus = 0;
  state.Output[0].DvbtCellIdValue = 77;
  Show(tv, 0, [](ModalDriver& d) {
    // An unticked cell ID still shows the record's value, 77.
    EXPECT_EQ(Text(d, "txtCellID"), "77");
    Get<QCheckBox>(d, "chkCellID")->click();
    EXPECT_TRUE(Get<QLineEdit>(d, "txtCellID")->isEnabled());
    d.Type("txtCellID", "99999");
    d.Key("txtCellID", Qt::Key_Return);
    // Return runs the leave check, which clamps 99999 to 65535.
    EXPECT_EQ(Text(d, "txtCellID"), "65535");
    Tune(d);
  });
  EXPECT_EQ(state.Output[0].DvbtCellIdStatus, 1);
  EXPECT_EQ(state.Output[0].DvbtCellIdValue, 65535);
  Show(tv, 0, [](ModalDriver& d) {
    // Unticking disables the box and shows 0. Tune then stores status 0 with value 0, not the
    // earlier value.
    Get<QCheckBox>(d, "chkCellID")->click();
    EXPECT_FALSE(Get<QLineEdit>(d, "txtCellID")->isEnabled());
    EXPECT_EQ(Text(d, "txtCellID"), "0");
    Tune(d);
  });
  EXPECT_EQ(state.Output[0].DvbtCellIdStatus, 0);
  EXPECT_EQ(state.Output[0].DvbtCellIdValue, 0);
}

TEST_F(TuningWindows, DvbtBasicViewTuneWritesDisabledValuesBack) {
  StartOffline();
  auto& tv = Dialog<frmSintoniaTV>("frmSintoniaTV");
  OutputRecord& out = state.Output[0];
  out.DvbtFec = 3;
  out.DvbtMapping = 2;
  // FEC code 3 shows as "5/6". Mode code 7 has no entry, so the mode list shows no selection.
  out.DvbtMode = 7;  // a code the list cannot show
  out.DvbtGuard = 1;
  out.DvbtInDepth = 1;
  Show(tv, 0, [](ModalDriver& d) {
    EXPECT_EQ(Get<QComboBox>(d, "cmbFEC")->currentText(), "5/6");
    EXPECT_EQ(Get<QComboBox>(d, "cmbMode")->currentIndex(), -1);
    d.Type("txtFrequencyTV", "602");
    Tune(d);
  });
  EXPECT_FLOAT_EQ(out.DvbtFrequency, 602.0f);
  // In the basic view the disabled lists write the record's codes back unchanged, including the 7
  // that the list cannot show.
  EXPECT_EQ(out.DvbtFec, 3);
  EXPECT_EQ(out.DvbtMapping, 2);
  EXPECT_EQ(out.DvbtMode, 7);
  EXPECT_EQ(out.DvbtGuard, 1);
  EXPECT_EQ(out.DvbtInDepth, 1);
}

TEST_F(TuningWindows, CableSymbolRateBandAndRolloffKeepInStep) {
  StartOffline();
  auto& cable = Dialog<frmSintoniaCable>("frmSintoniaCable");
  state.AdvancedMode = 1;
  // Roll-off code 1 is 0.15. Symbol rate 6957 then shows band 8.00, which fits band = symbol rate
  // × (1 + roll-off) / 1000.
  state.Output[0].DvbcRolloff = 1;
  state.Output[0].DvbcSymbolRate = 6957;
  Show(cable, 0, [&](ModalDriver& d) {
    EXPECT_EQ(Text(d, "txtBand"), "8.00");
    d.Type("txtSymbolRate", "500");
    d.Key("txtSymbolRate", Qt::Key_Return);
    // 500 clamps to 870. Then 870 × 1.15 / 1000 = 1.0005, which shows as 1.00.
    EXPECT_EQ(Text(d, "txtSymbolRate"), "870");
    EXPECT_EQ(Text(d, "txtBand"), "1.00");
    d.Type("txtBand", "5");
    d.Key("txtBand", Qt::Key_Return);
    // Band 5 gives 5000 / 1.15 = 4347.8, which rounds to 4348.
    EXPECT_EQ(Text(d, "txtSymbolRate"), "4348");
    // Roll-off 0.15 -> 0.18 holds the band and moves the symbol rate.
    cable.cmbRolloff_Click(2);
    EXPECT_EQ(Text(d, "txtBand"), "5.00");
    // At 0.18 the band stays 5.00 and the symbol rate becomes 5000 / 1.18 = 4237.3, shown as 4237.
    EXPECT_EQ(Text(d, "txtSymbolRate"), "4237");
    Tune(d);
  });
  EXPECT_EQ(state.Output[0].DvbcRolloff, 2);
  EXPECT_EQ(state.Output[0].DvbcSymbolRate, 4237);
}

TEST_F(TuningWindows, CablePickSetsBandAndSymbolRateAlsoInTheBasicView) {
  StartOffline();
  auto& cable = Dialog<frmSintoniaCable>("frmSintoniaCable");
  state.Output[0].DvbcRolloff = 1;
  Show(cable, 0, [](ModalDriver& d) {
    // The basic view disables mapping, roll-off and symbol rate, yet a pick still fills them.
    for (const char* name : {"cmbMapping", "cmbRolloff", "txtSymbolRate"})
      EXPECT_FALSE(Get<QWidget>(d, name)->isEnabled()) << name;
    EXPECT_TRUE(Get<QWidget>(d, "txtBand")->isEnabled());
    // The first region of the plan at the first showing of a run.
    EXPECT_EQ(Get<kit::FlexGrid>(d, "gridRegions")->Row(), 1);
    PickRow(d, "gridChannels", 2);
    EXPECT_EQ(Text(d, "txtFrequencyTV"), "538.000");
    EXPECT_EQ(Text(d, "txtBand"), "8.00");
    // 6957 at roll-off 0.15 is the 8 MHz band, the same figures as in the advanced test.
    EXPECT_EQ(Text(d, "txtSymbolRate"), "6957");
    EXPECT_EQ(Get<QLabel>(d, "lblRegions")->text(), "Regions");
    Tune(d);
  });
  EXPECT_FLOAT_EQ(state.Output[0].DvbcFrequency, 538.0f);
  EXPECT_EQ(state.Output[0].DvbcSymbolRate, 6957);
  EXPECT_EQ(state.Output[0].DvbcChannelName, "C29");
}

TEST_F(TuningWindows, SatelliteOutputBoxes) {
  StartOffline();
  auto& satout = Dialog<frmSintoniaSATout>("frmSintoniaSATout");
  state.AdvancedMode = 1;
  state.Output[1].DvbsChannelName = "kept";
  Show(satout, 1, [](ModalDriver& d) {
    // A zeroed record: nothing clamped at opening.
    EXPECT_EQ(Text(d, "txtFrequencyTV"), "0.000");
    EXPECT_EQ(Get<QComboBox>(d, "cmbRolloff")->currentIndex(), 0);
    d.Type("txtFrequencyTV", "949.6");
    d.Key("txtFrequencyTV", Qt::Key_Return);
    EXPECT_EQ(Text(d, "txtFrequencyTV"), "949.600");
    d.Type("txtSymbolRate", "20000");
    d.Key("txtSymbolRate", Qt::Key_Return);
    // 20000 clamps to 16000, and the band follows the new symbol rate.
    EXPECT_EQ(Text(d, "txtSymbolRate"), "16000");
    EXPECT_EQ(Text(d, "txtBand"), "19.20");
    Cancel(d);
  });
  // Cancel leaves even the channel name.
  EXPECT_EQ(state.Output[1].DvbsChannelName, "kept");
  EXPECT_FLOAT_EQ(state.Output[1].DvbsFrequency, 0.0f);
  Show(satout, 1, [](ModalDriver& d) {
    d.Type("txtFrequencyTV", "1234.5");
    Tune(d);
  });
  EXPECT_FLOAT_EQ(state.Output[1].DvbsFrequency, 1234.5f);
  // Tune with a typed frequency stores it and clears the channel name.
  EXPECT_EQ(state.Output[1].DvbsChannelName, "");
}

TEST_F(TuningWindows, IpOutputBoxesNormaliseOnLeaving) {
  StartOffline();
  auto& eth = Dialog<frmSintoniaETHout>("frmSintoniaETHout");
  OutputRecord& out = state.Output[0];
  // The MAC bytes are shown as two upper-case hex digits each.
  out.EthMacAddress = {0x00, 0x1A, 0x2B, 0x10, 0x20, 0x30};
  out.EthOutputMode = 2;
  Show(eth, 0, [](ModalDriver& d) {
    EXPECT_EQ(Text(d, "txtMACAddress(1)"), "1A");
    EXPECT_FALSE(Get<QLineEdit>(d, "txtMACAddress(2)")->isEnabled());
    // Output mode 2 selects optOutputMode(1) and disables txtMACAddress(2).
    EXPECT_TRUE(Get<QRadioButton>(d, "optOutputMode(1)")->isChecked());
    struct Case {
      const char* box;
      const char* typed;
      const char* shown;
    };
    // In "ag" only the A is a hex digit, so the box becomes "0A". "007" is rewritten as 7.
    const Case cases[] = {{"txtMACAddress(3)", "7", "07"},   {"txtMACAddress(4)", "ag", "0A"},
                          {"txtSourceIpAddress(0)", "300", "255"}, {"txtSourceIpAddress(1)", "007", "7"},
                          {"txtSourcePort", "99999", "65535"},     {"txtOutputRate", "500", "1000"}};
    for (const Case& c : cases) {
      d.Type(c.box, c.typed);
      d.Key(c.box, Qt::Key_Return);
      EXPECT_EQ(Text(d, c.box), c.shown) << c.box;
    }
    Tune(d);
  });
  EXPECT_EQ(out.EthMacAddress[1], 0x1A);
  EXPECT_EQ(out.EthMacAddress[3], 0x07);
  EXPECT_EQ(out.EthMacAddress[4], 0x0A);
  EXPECT_EQ(out.EthSourceIp[0], 255);
  EXPECT_EQ(out.EthSourceIp[1], 7);
  EXPECT_EQ(out.EthSourcePort, 65535);
  EXPECT_EQ(out.EthOutputRate, 1000);
  // After Tune the record holds mode 1, the code written for optOutputMode(1), not the 2 it held
  // before.
  EXPECT_EQ(out.EthOutputMode, 1);
}

TEST_F(TuningWindows, TuneInAndOutPickTheDialogByType) {
  StartOffline();
  // The types are per channel. Input B is terrestrial, so cmdTuneIn(1) shows the terrestrial
  // dialog and sets only channel 1's tuner flag.
  state.InputType = {"SAT", "DTT"};
  state.OutputType = {"DVB-C", "DVB-C"};
  Press("cmdTuneIn(1)", Dialog("frmSintoniaDTT"), [](ModalDriver& d) { Tune(d); });
  EXPECT_EQ(state.RequestSetTuner[1], kTrue);
  EXPECT_EQ(state.RequestSetTuner[0], kFalse);
  EXPECT_EQ(Windows().Main().StatusBar().panelText("Msg"), GetLangString("eng", 178) + " ...");
  auto& cable = Dialog("frmSintoniaCable");
  // The engine never enables the button of output B; the command serves it all the same.
  ModalDriver driver(cable);
  // Calling the output command directly for channel 1 shows the cable dialog with ChannelSelect 1.
  EXPECT_TRUE(driver.Run([this] { Windows().Tune().cmdTuneOut_Click(1); }, Active([](ModalDriver& d) { Tune(d); })));
  EXPECT_EQ(cable.ChannelSelect, 1);
  EXPECT_EQ(state.RequestSetChannel, kTrue);
  EXPECT_EQ(Windows().Main().StatusBar().panelText("Msg"), GetLangString("eng", 184) + " ...");
}

TEST_F(TuningWindows, CancelledTuneClearsThePendingRequest) {
  StartOffline();
  state.InputType[0] = "DVB-SAT";
  // A request already pending is withdrawn by the cancel, and the status message is still written.
  state.RequestSetTuner[0] = kTrue;
  Press("cmdTuneIn(0)", Dialog("frmSintoniaSAT"), [](ModalDriver& d) { Cancel(d); });
  EXPECT_EQ(state.RequestSetTuner[0], kFalse);
  EXPECT_EQ(Windows().Main().StatusBar().panelText("Msg"), GetLangString("eng", 110) + " ...");
  state.OutputType[0] = "DVB-ETH";
  state.RequestSetChannel = kTrue;
  Press("cmdTuneOut(0)", Dialog("frmSintoniaETHout"), [](ModalDriver& d) { Cancel(d); });
  EXPECT_EQ(state.RequestSetChannel, kFalse);
}

TEST_F(TuningWindows, TuneInOnAnInputWithoutTuningDoesNothing) {
  StartOffline();
  // The "before" message shows whether the command writes any status.
  Windows().Main().SetStatusMessage("before");
  for (const char* type : {"ASI", "DVB-ASI", "NONE"}) {
    state.InputType[0] = type;
    state.RequestSetTuner[0] = kTrue;
    // For these types no dialog is shown, the pending tuner flag stays set, and the status message
    // is kept.
    Windows().Tune().cmdTuneIn_Click(0);
    for (const QString& name : Windows().DialogNames()) EXPECT_FALSE(Windows().Dialog(name)->isVisible());
    EXPECT_EQ(state.RequestSetTuner[0], kTrue) << type;
  }
  EXPECT_EQ(Windows().Main().StatusBar().panelText("Msg"), "before");
}

}  // namespace

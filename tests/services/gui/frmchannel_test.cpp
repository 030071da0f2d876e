// frmChannel and frmChannelHotel on the screen: frames and height by CAM and
// parental offer, what a showing makes of the node, the Enable / Disable
// pairs and their colours, the audio boxes, the position list rebuilt at each
// showing, captions in the language of the showing, and what Change and
// Cancel hand back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/filehelpers.h"
#include "qtprinters.h"
#include "services/gui/frmchannel.h"
#include "support/modaldriver.h"

namespace {
// The dialogs hold a reference to `s`. Declaring it ahead of `normal` and `hotel` makes it exist
// before either is built. Each test edits `s` before a showing.
class ChannelDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    s.LanguageCode = "eng";
    s.DecimalSeparator = ".";
    s.AppTitle = "Tamsu Configurator";
    s.WorkingMode = "REMULTIPLEXER";
    s.SoftwareVersion = "7.10";
    s.HasTwinInput = kTrue;
    s.CamType = "CAMTWIN";
    s.ParentalEnabled = kTrue;
    // Load runs after SetUp has set the language to "eng". The caption test expects the age list
    // to stay in English whatever language a later showing uses, so the ages follow the language
    // in force at this call.
    normal.Load();
    hotel.Load();
  }
  // The list number indexes `s.Selection`. The defaults give picture "12" and an empty position
  // key, which the hotel dialog shows as "N.D.".
  void Node(int16_t list, const char* key, const char* text, const char* image = "12", const char* position = "") {
    ServiceSelection& picked = s.Selection[static_cast<size_t>(list)];
    picked.OutputKey = key;
    picked.OutputText = text;
    picked.OutputImage = image;
    picked.OutputPositionKey = position;
  }
  // Shows the dialog as the routing commands do; `steps` act while it is up
  // and must leave it.
  void Show(ServiceOptionsDialog& d, int16_t list, int16_t service, const std::function<void(ModalDriver&)>& steps) {
    // List and service are set before ShowModal, since the dialogs read them when shown. The tests
    // pass the input (0 or 1) as the service.
    d.ChannelSelectList = list;
    d.ChannelSelectService = service;
    ModalDriver driver(d);
    // Run's result is expected to be true.
    EXPECT_TRUE(driver.Run([&] { d.ShowModal(nullptr); }, steps));
  }
  template <class T>
  T* Get(ServiceOptionsDialog& d, const QString& name) {
    T* w = d.findChild<T*>(name);
    // The failure names the missing widget; the null pointer is still returned to the caller.
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  QString Text(ServiceOptionsDialog& d, const QString& label) { return Get<QLabel>(d, label)->text(); }
  QComboBox* Combo(ServiceOptionsDialog& d, const QString& name) { return Get<QComboBox>(d, name); }
  // The eight audio boxes are named chkAudioDecrypt(0) to chkAudioDecrypt(7).
  QCheckBox* Box(ServiceOptionsDialog& d, int n) { return Get<QCheckBox>(d, QString("chkAudioDecrypt(%1)").arg(n)); }
  // The user's pick in a drop-down list.
  static void Pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    // setCurrentIndex alone does not emit `activated`, which Qt sends only for a user's choice.
    // Emitting it here makes the dialog see a pick.
    emit box->activated(index);
  }
  QColor Face(ServiceOptionsDialog& d, const QString& button) {
    // The Button role of the palette is the colour the dialogs give the active side of each Enable
    // / Disable pair. `face` holds the default to compare against.
    return Get<QPushButton>(d, button)->palette().color(QPalette::Button);
  }
  std::array<bool, 8> Ticks(ServiceOptionsDialog& d) {
    std::array<bool, 8> t{};
    for (int n = 0; n < 8; ++n) t[static_cast<size_t>(n)] = Box(d, n)->isChecked();
    return t;
  }
  // Builds the expected tick pattern from the listed indexes. For example, Boxes({0, 2}) is true
  // at 0 and 2 and false elsewhere.
  static std::array<bool, 8> Boxes(std::initializer_list<int> ticked) {
    std::array<bool, 8> b{};
    for (int n : ticked) b[static_cast<size_t>(n)] = true;
    return b;
  }

  AppState s;
  frmChannel normal{s};
  frmChannelHotel hotel{s};
  const QColor face = QPalette().color(QPalette::Button);
};

// Each row gives a CAM type, input and parental offer, with the expected height and tops in twips.
// In every row the buttons sit 1275 twips above the foot (8625 − 7350, 4320 − 3045). Where shown,
// the parental frame sits 1995 above the buttons (7350 − 5355, 4935 − 2940). The decrypt frame
// adds 2415 (5355 − 2940, 5460 − 3045).
TEST_F(ChannelDialogs, FramesHeightAndButtonsByCamAndParentalOffer) {
  const struct {
    const char* cam;
    int16_t input;
    int16_t parental;
    int height;
    bool decryptFrame, parentalFrame;
    int parentalTop, buttonsTop;
  } table[] = {
      {"CAMTWIN", 1, kTrue, 8625, true, true, 5355, 7350},
      {"CAM", 0, kFalse, 6735, true, false, 0, 5460},
      {"CAM", 1, kTrue, 6210, false, true, 2940, 4935},
      {"FREE", 0, kFalse, 4320, false, false, 0, 3045},
  };
  // The same table must hold for both frmChannel and frmChannelHotel.
  for (ServiceOptionsDialog* d : {static_cast<ServiceOptionsDialog*>(&normal), static_cast<ServiceOptionsDialog*>(&hotel)}) {
    for (const auto& row : table) {
      SCOPED_TRACE(d->objectName().toStdString() + " " + row.cam + " " + std::to_string(row.input));
      s.CamType = row.cam;
      s.ParentalEnabled = row.parental;
      // The key's digit after "S" follows the input being shown.
      Node(0, row.input == 0 ? "S0202" : "S1202", "[202]Alpha TV HD");
      Show(*d, 0, row.input, [&](ModalDriver& m) {
        EXPECT_EQ(d->HeightTwips(), row.height);
        EXPECT_EQ(d->WidthTwips(), 5670);
        EXPECT_EQ(d->height(), kit::TwipsToPixels(row.height));
        EXPECT_EQ(Get<QGroupBox>(*d, "frameDecrypt")->isVisible(), row.decryptFrame);
        auto* parental = Get<QGroupBox>(*d, "frameParental");
        EXPECT_EQ(parental->isVisible(), row.parentalFrame);
        if (row.parentalFrame) EXPECT_EQ(parental->y(), kit::TwipsToPixels(row.parentalTop));
        for (const char* button : {"cmdChange", "cmdCancel"}) {
          QPushButton* b = Get<QPushButton>(*d, button);
          EXPECT_EQ(b->y(), kit::TwipsToPixels(row.buttonsTop));
          // Inside the dialog, not cut off at its foot.
          EXPECT_LE(b->geometry().bottom(), d->height());
        }
        // Cancel ends each showing so the next row starts from a fresh showing.
        m.Click("cmdCancel");
      });
    }
  }
}

// Plain text with only a number and a name: "[1234] Alpha" splits into "1234" and "Alpha" without
// the space. Channel shows "N.D." and "-". The Disable side of each pair is lit (red for
// descrambling, yellow for parental). The age list is disabled at "18 Years".
TEST_F(ChannelDialogs, AnAddedInputNodeShowsNothingChosen) {
  Node(0, "S01234", "[1234] Alpha");
  Show(normal, 0, 0, [&](ModalDriver& m) {
    EXPECT_EQ(Text(normal, "lblService"), "1234");
    EXPECT_EQ(Text(normal, "lblName"), "Alpha");
    EXPECT_EQ(Text(normal, "lblChannel"), "N.D.");
    EXPECT_EQ(Combo(normal, "cmbChannel")->currentText(), "-");
    EXPECT_EQ(Face(normal, "cmdDecryptDisable"), QColor(255, 0, 0));
    EXPECT_EQ(Face(normal, "cmdDecryptEnable"), face);
    EXPECT_EQ(Face(normal, "cmdParentalDisable"), QColor(255, 255, 0));
    EXPECT_EQ(Face(normal, "cmdParentalEnable"), face);
    EXPECT_EQ(Combo(normal, "cmbParental")->currentText(), "18 Years");
    EXPECT_FALSE(Combo(normal, "cmbParental")->isEnabled());
    EXPECT_FALSE(Get<QCheckBox>(normal, "chkNormalDecrypt")->isEnabled());
    EXPECT_EQ(Get<QLabel>(normal, "picType")->property("picture").toInt(), 12);
    EXPECT_FALSE(Get<QLabel>(normal, "picType")->pixmap().isNull());
    m.Click("cmdChange");
  });
  const ServiceOptionsResult r = normal.Result();
  EXPECT_FALSE(r.PressCancel);
  EXPECT_EQ(r.Channel, 0);
  EXPECT_EQ(r.Decrypt, 0);
  EXPECT_EQ(r.Parental, 0);
  EXPECT_EQ(r.Service, "1234");
  // With descrambling off, the mask is 255: all eight bits set, one per audio box.
  EXPECT_EQ(r.Mask, 255);
}

TEST_F(ChannelDialogs, ARoutedNodeShowsItsChannelDescramblingAndAge) {
  // The parts after the name (" - on Channel [21]", " - Decrypt", " - Parental [14]") set channel
  // 21, descrambling on and age 14. The picture number "15" becomes picType's "picture" property.
  Node(0, "S0123", "[123]Alpha - on Channel [21] - Decrypt - Parental [14]", "15");
  Show(normal, 0, 0, [&](ModalDriver& m) {
    EXPECT_EQ(Text(normal, "lblChannel"), "21");
    EXPECT_EQ(Combo(normal, "cmbChannel")->currentText(), "CH 21");
    EXPECT_EQ(Face(normal, "cmdDecryptEnable"), QColor(0, 255, 0));
    EXPECT_EQ(Face(normal, "cmdDecryptDisable"), face);
    EXPECT_EQ(Face(normal, "cmdParentalEnable"), QColor(255, 255, 0));
    EXPECT_EQ(Combo(normal, "cmbParental")->currentText(), "14 Years");
    EXPECT_TRUE(Combo(normal, "cmbParental")->isEnabled());
    EXPECT_EQ(Get<QLabel>(normal, "picType")->property("picture").toInt(), 15);
    // All tracks: Single Audio Select usable but clear, the boxes not.
    EXPECT_TRUE(Get<QCheckBox>(normal, "chkNormalDecrypt")->isEnabled());
    EXPECT_FALSE(Get<QCheckBox>(normal, "chkNormalDecrypt")->isChecked());
    EXPECT_FALSE(Box(normal, 0)->isEnabled());
    // Channel index 5 hands back Channel 5, while age index 14 hands back Parental 15, as the
    // result checks below show.
    Pick(Combo(normal, "cmbChannel"), 5);
    Pick(Combo(normal, "cmbParental"), 14);
    m.Click("cmdChange");
  });
  const ServiceOptionsResult r = normal.Result();
  EXPECT_EQ(r.Channel, 5);
  EXPECT_EQ(r.Decrypt, 1);
  EXPECT_EQ(r.Parental, 15);
  EXPECT_EQ(r.Mask, 255);
}

// Disable greys and clears Single Audio Select and reddens the button. Enable brings it back
// ticked with only box 0, so the mask is 1 (bit 0 alone).
TEST_F(ChannelDialogs, DisableThenEnableStartsWithTheFirstTrackOnly) {
  Node(1, "S1304", "[304]Beta - Decrypt");
  Show(normal, 1, 1, [&](ModalDriver& m) {
    auto* single = Get<QCheckBox>(normal, "chkNormalDecrypt");
    EXPECT_FALSE(single->isChecked());
    m.Click("cmdDecryptDisable");
    EXPECT_FALSE(single->isEnabled());
    EXPECT_EQ(Face(normal, "cmdDecryptDisable"), QColor(255, 0, 0));
    m.Click("cmdDecryptEnable");
    EXPECT_TRUE(single->isEnabled());
    EXPECT_TRUE(single->isChecked());
    EXPECT_EQ(Ticks(normal), Boxes({0}));
    for (int n = 0; n < 8; ++n) EXPECT_TRUE(Box(normal, n)->isEnabled()) << n;
    m.Click("cmdChange");
  });
  EXPECT_EQ(normal.Result().Mask, 1);
  EXPECT_EQ(normal.Result().Service, "304");
  EXPECT_EQ(normal.Result().Decrypt, 1);
}

TEST_F(ChannelDialogs, TheSlotsMaskTicksTheBoxesAndSingleAudioSelectWithNoneTickedGivesZero) {
  // Slot 0's entry for service 203 carries mask 5, binary 101. This ticks boxes 0 and 2, and
  // Single Audio Select with them.
  s.CiSlot[0].AudioMaskList[3] = {"203", 5};
  Node(0, "S0203", "[203]Premium Movies - on Channel [2] - Decrypt", "15");
  Show(normal, 0, 0, [&](ModalDriver& m) {
    auto* single = Get<QCheckBox>(normal, "chkNormalDecrypt");
    EXPECT_TRUE(single->isChecked());
    EXPECT_EQ(Ticks(normal), Boxes({0, 2}));
    // Clearing Single Audio Select leaves the ticks but not the boxes' use.
    m.Click("chkNormalDecrypt");
    EXPECT_FALSE(Box(normal, 0)->isEnabled());
    EXPECT_EQ(Ticks(normal), Boxes({0, 2}));
    m.Click("chkNormalDecrypt");
    m.Click("chkAudioDecrypt(0)");
    m.Click("chkAudioDecrypt(2)");
    // Both boxes cleared while Single Audio Select stays ticked, so Change hands back mask 0.
    EXPECT_EQ(Ticks(normal), Boxes({}));
    m.Click("cmdChange");
  });
  EXPECT_EQ(normal.Result().Mask, 0);
}

// With CAMTWIN, turning descrambling off gives Decrypt 0 and all tracks (255). With CAM on input
// 1, where the table shows no decrypt frame, the result has an empty service and mask 0 while
// Decrypt stays 1 from the text.
TEST_F(ChannelDialogs, DescramblingOffWithACamGivesAllTracksAndWithoutOneNoService) {
  Node(0, "S0203", "[203]Premium Movies - Decrypt");
  Show(normal, 0, 0, [&](ModalDriver& m) {
    m.Click("cmdDecryptDisable");
    m.Click("cmdChange");
  });
  EXPECT_EQ(normal.Result().Decrypt, 0);
  EXPECT_EQ(normal.Result().Mask, 255);

  s.CamType = "CAM";
  Node(1, "S1304", "[304]Beta - Decrypt");
  Show(normal, 1, 1, [&](ModalDriver& m) { m.Click("cmdChange"); });
  EXPECT_EQ(normal.Result().Service, "");
  EXPECT_EQ(normal.Result().Mask, 0);
  EXPECT_EQ(normal.Result().Decrypt, 1);
}

// Even for a routed node, Cancel hands back zeros and position "0" from both dialogs.
TEST_F(ChannelDialogs, CancelHandsBackNothing) {
  Node(0, "S0123", "[123]Alpha - on Channel [21] - Decrypt - Parental [14]");
  for (ServiceOptionsDialog* d : {static_cast<ServiceOptionsDialog*>(&normal), static_cast<ServiceOptionsDialog*>(&hotel)}) {
    Show(*d, 0, 0, [&](ModalDriver& m) { m.Click("cmdCancel"); });
    const ServiceOptionsResult r = d->Result();
    EXPECT_TRUE(r.PressCancel);
    EXPECT_EQ(r.Channel, 0);
    EXPECT_EQ(r.Position, "0");
    EXPECT_EQ(r.Decrypt, 0);
    EXPECT_EQ(r.Parental, 0);
  }
}

TEST_F(ChannelDialogs, CaptionsFollowTheLanguageOfEachShowingTheAgesThatOfTheLoad) {
  Node(0, "S0202", "[202]Alpha TV HD");
  // Captions come from GetLangString for each showing's code. The audio frame title stays "Decrypt
  // Audio", and the first age stays "4 Years" from SetUp's Load.
  for (const char* code : {"deu", "ita", "eng"}) {
    s.LanguageCode = code;
    Show(hotel, 0, 0, [&](ModalDriver& m) {
      EXPECT_EQ(hotel.windowTitle(), GetLangString(code, 94));
      EXPECT_EQ(Get<QGroupBox>(hotel, "frameParental")->title(), GetLangString(code, 361));
      EXPECT_EQ(Get<QGroupBox>(hotel, "framePosition")->title(), GetLangString(code, 344) + " :");
      EXPECT_EQ(Text(hotel, "lblPosition_index"), GetLangString(code, 342) + " :");
      EXPECT_EQ(Get<QPushButton>(hotel, "cmdChange")->text(), GetLangString(code, 93));
      EXPECT_EQ(Get<QGroupBox>(hotel, "frmDecryptAudio")->title(), "Decrypt Audio");
      EXPECT_EQ(Combo(hotel, "cmbParental")->itemText(0), "4 Years");
      m.Click("cmdCancel");
    });
  }
}

TEST_F(ChannelDialogs, WhatTheListsCannotShowGoesBackUnchanged) {
  // An LCN above 999 and an age beyond 18 select no entry.
  Node(0, "S0123", "[123]Alpha - on Channel [1500] - Parental [30]");
  // 1500 has no entry in the channel list, so the label shows it while the combo selects nothing.
  // Change stays enabled, and the result carries 1500.
  Show(normal, 0, 0, [&](ModalDriver& m) {
    EXPECT_EQ(Text(normal, "lblChannel"), "1500");
    EXPECT_EQ(Combo(normal, "cmbChannel")->currentIndex(), -1);
    EXPECT_EQ(Combo(normal, "cmbParental")->currentIndex(), -1);
    EXPECT_TRUE(Get<QPushButton>(normal, "cmdChange")->isEnabled());
    m.Click("cmdChange");
  });
  EXPECT_EQ(normal.Result().Channel, 1500);
  // Age 30 has no entry; the test expects 27 back.
  EXPECT_EQ(normal.Result().Parental, 27);

  // A text without "]" is the name whole.
  Node(0, "S0123", "Alpha without brackets");
  Show(normal, 0, 0, [&](ModalDriver& m) {
    EXPECT_EQ(Text(normal, "lblName"), "Alpha without brackets");
    m.Click("cmdCancel");
  });
}

TEST_F(ChannelDialogs, PositionListByModeAndInputRebuiltAtEachShowing) {
  // One output for both inputs, below 7.2: input B holds positions 9 to 16.
  s.WorkingMode = "MULTIPLEXER";
  // Position key "P10" selects "11", the key's number plus one.
  Node(0, "S110", "B - [10]Ten - on Channel [3]", "12", "P10");
  Show(hotel, 0, 1, [&](ModalDriver& m) {
    QComboBox* list = Combo(hotel, "cmbPosition");
    ASSERT_EQ(list->count(), 8);
    EXPECT_EQ(list->itemText(0), "9");
    EXPECT_EQ(list->itemText(7), "16");
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(list->currentText(), "11");
    EXPECT_EQ(Text(hotel, "lblPosition"), "11");
    // The handed-back position is the picked entry's index. Entry "9" at index 0 gives "0".
    Pick(list, 0);
    m.Click("cmdChange");
  });
  EXPECT_EQ(hotel.Result().Position, "0");

  // From 7.2 the blocks come from the free-channel count, read with the
  // locale's separator.
  s.DecimalSeparator = ",";
  s.SoftwareVersion = "7.20";
  // Four free channels give input 0 the entries 1 to 4 and input 1 the entries 5 to 8. With no
  // position key the label reads "N.D." and the first entry is current.
  s.FreeChannelCount[0] = 4;
  Node(0, "S1304", "[304]Beta", "12", "");
  Show(hotel, 0, 1, [&](ModalDriver& m) {
    QComboBox* list = Combo(hotel, "cmbPosition");
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->itemText(0), "5");
    EXPECT_EQ(list->currentText(), "5");
    EXPECT_EQ(Text(hotel, "lblPosition"), "N.D.");
    m.Click("cmdChange");
  });
  EXPECT_EQ(hotel.Result().Position, "0");

  // "P3" selects index 3 ("4") and hands back "3".
  Node(0, "S0202", "[202]Alpha TV HD", "12", "P3");
  Show(hotel, 0, 0, [&](ModalDriver& m) {
    QComboBox* list = Combo(hotel, "cmbPosition");
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->itemText(0), "1");
    EXPECT_EQ(list->currentText(), "4");
    m.Click("cmdChange");
  });
  EXPECT_EQ(hotel.Result().Position, "3");
}

TEST_F(ChannelDialogs, APositionWithoutAnEntryKeepsChangeDisabledUntilOneIsPicked) {
  s.SoftwareVersion = "7.20";
  s.FreeChannelCount[0] = 4;
  // "P12" shows as 13, past the four entries, so nothing is selected and Change stays disabled.
  // Picking index 1 hands back "1".
  Node(0, "S0202", "[202]Alpha TV HD", "12", "P12");
  Show(hotel, 0, 0, [&](ModalDriver& m) {
    EXPECT_EQ(Text(hotel, "lblPosition"), "13");
    EXPECT_EQ(Combo(hotel, "cmbPosition")->currentIndex(), -1);
    auto* change = Get<QPushButton>(hotel, "cmdChange");
    EXPECT_FALSE(change->isEnabled());
    Pick(Combo(hotel, "cmbPosition"), 1);
    EXPECT_TRUE(change->isEnabled());
    m.Click("cmdChange");
  });
  EXPECT_EQ(hotel.Result().Position, "1");

  // No free channels reported yet: an empty list, nothing to hand back.
  s.FreeChannelCount[0] = 0;
  Node(0, "S0202", "[202]Alpha TV HD");
  Show(hotel, 0, 0, [&](ModalDriver& m) {
    EXPECT_EQ(Combo(hotel, "cmbPosition")->count(), 0);
    EXPECT_FALSE(Get<QPushButton>(hotel, "cmdChange")->isEnabled());
    // With the list empty, clicking the disabled Change leaves the dialog open; only Cancel closes
    // it.
    m.Click("cmdChange");
    EXPECT_TRUE(m.IsOpen());
    m.Click("cmdCancel");
  });
  EXPECT_TRUE(hotel.Result().PressCancel);
}

TEST_F(ChannelDialogs, TheNodeTheOpenerTookWinsOverARecordClearedMeanwhile) {
  ServiceSelection opened;
  opened.OutputKey = "S0202";
  opened.OutputText = "[202]Alpha TV HD - on Channel [5]";
  opened.OutputImage = "12";
  s.Selection[0] = ServiceSelection{};
  // `Opened` is set while `s.Selection[0]` is empty. The showing reads the node from `Opened`, and
  // the dialog clears `Opened` afterwards.
  normal.Opened = opened;
  Show(normal, 0, 0, [&](ModalDriver& m) {
    EXPECT_EQ(Text(normal, "lblService"), "202");
    EXPECT_EQ(Combo(normal, "cmbChannel")->currentText(), "CH 5");
    m.Click("cmdChange");
  });
  EXPECT_EQ(normal.Result().Channel, 5);
  EXPECT_FALSE(normal.Opened.has_value()) << "used for one showing only";
}
}  // namespace

#pragma once
// The service options dialogs (frmChannel, and frmChannelHotel in hotel table
// mode) as data: the values of their controls at each showing, what their
// buttons do to them, and what Change and Cancel hand back. The dialogs only
// move these values to and from their widgets.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "state/appstate.h"

// The two Enable / Disable pairs show their state by colour.
enum class Shade : uint8_t { ButtonFace, Red, Green, Yellow };
struct PairShades {
  Shade Disable = Shade::ButtonFace;
  Shade Enable = Shade::ButtonFace;
  bool operator==(const PairShades&) const = default;
};
// RGB of a shade; nothing for the system's button face.
std::optional<uint32_t> ShadeRgb(Shade shade);
PairShades DecryptShades(bool on);
PairShades ParentalShades(bool on);

// Which frames show and where the parental frame and the two buttons sit, in
// twips, by whether a CAM serves the service and whether the unit offers the
// parental age.
struct ServiceOptionsLayout {
  static constexpr int kFormWidth = 5670;
  bool DecryptFrame = false;
  bool ParentalFrame = false;
  int ParentalTop = 5355;  // design top, kept while the frame is hidden
  int FormHeight = 0;
  int ButtonsTop = 0;
  bool operator==(const ServiceOptionsLayout&) const = default;
};
ServiceOptionsLayout LayoutFor(bool camServes, bool parentalEnabled);

// A CAM descrambles the service: one slot serving input A, or two slots.
bool CamServes(const QString& camType, int16_t input);

// The fixed lists: cmbChannel ("-", then "CH 1" .. "CH 999", entry n = LCN n)
// and cmbParental ("4 Years" .. "18 Years", entry i = age i + 4), the latter
// in the language of the moment the dialog is loaded.
QStringList ChannelEntries();
QStringList ParentalEntries(const QString& languageCode);
constexpr int kMaxLcnEntry = 999;
constexpr int kParentalEntries = 15;
constexpr int kOldestAgeEntry = 14;  // 18 Years

// The position list of frmChannelHotel: entry texts are the 1-based position
// numbers; First is the 0-based position of entry 0. From software 7.2 the
// lengths come from FreeChannelCount, which may be 0 (an empty list).
struct HotelPositionList {
  QStringList Entries;
  int16_t First = 0;
};
HotelPositionList HotelPositions(const AppState& s, int16_t channelSelectList, int16_t channelSelectService);

// Captions by object name, in the language given; the caption of the form
// itself under "".
std::vector<std::pair<QString, QString>> ServiceOptionsCaptions(const QString& languageCode, bool hotel);

// The controls and members of one showing.
struct ServiceOptionsForm {
  bool Hotel = false;
  int16_t ChannelSelectList = 0;
  int16_t ChannelSelectService = 0;

  // Members the caller reads after Change.
  QString Service;
  int16_t Mask = 255;
  uint8_t Decrypt = 0;
  uint8_t Parental = 0;  // while shown: 1 parental control on, 0 off

  // Service information.
  QString lblService;
  QString lblName;
  QString lblChannel;   // frmChannel: the node's LCN or "N.D."
  QString lblPosition;  // frmChannelHotel: the node's position + 1 or "N.D."
  int16_t picType = 0;  // picture number of the main window's image list, 0 none

  // frmChannel: the LCN choice. -1 = no entry; Channel then goes back as the
  // node had it.
  int cmbChannel = 0;
  int16_t Channel = 0;
  bool ChannelReadable = true;  // false: the node's LCN is no number at all

  // frmChannelHotel: the position choice, -1 = no entry.
  QStringList cmbPositionEntries;
  int16_t FirstPosition = 0;
  int cmbPosition = -1;

  // Descrambling.
  PairShades DecryptPair;
  bool chkNormalDecryptEnabled = false;
  bool chkNormalDecrypt = false;
  std::array<bool, 8> chkAudioDecrypt{};
  bool AudioBoxesEnabled = false;

  // Parental control. -1 = no entry; the node's code then goes back unchanged.
  int cmbParental = kOldestAgeEntry;
  bool cmbParentalEnabled = false;
  PairShades ParentalPair;
  std::optional<uint8_t> NodeParental;  // the node's age - 3, when it has one

  ServiceOptionsLayout Layout;
};

// What a showing makes of Selection(channelSelectList) and the records.
ServiceOptionsForm LoadServiceOptions(const AppState& s, bool hotel, int16_t channelSelectList,
                                      int16_t channelSelectService);
// The same for the node as the opener took it from that record.
ServiceOptionsForm LoadServiceOptions(const AppState& s, bool hotel, int16_t channelSelectList,
                                      int16_t channelSelectService, const ServiceSelection& picked);

// The dialog's buttons and boxes.
void DecryptEnable(const AppState& s, ServiceOptionsForm& f);
void DecryptDisable(ServiceOptionsForm& f);
void ParentalEnable(ServiceOptionsForm& f);
void ParentalDisable(ServiceOptionsForm& f);
// Single Audio Select changed: the eight boxes are usable exactly while it is ticked.
void NormalDecryptChanged(ServiceOptionsForm& f, bool ticked);
void AudioBoxChanged(ServiceOptionsForm& f, int box, bool ticked);
// A user's pick in a list; an index outside the list picks nothing.
void PickChannel(ServiceOptionsForm& f, int index);
void PickParental(ServiceOptionsForm& f, int index);
void PickPosition(ServiceOptionsForm& f, int index);

// Change may be pressed: every value it hands back is one the dialog knows.
bool ChangeEnabled(const ServiceOptionsForm& f);

// The members after the dialog closes.
struct ServiceOptionsResult {
  bool PressCancel = false;
  int16_t Channel = 0;
  QString Position = QStringLiteral("0");
  uint8_t Decrypt = 0;
  uint8_t Parental = 0;  // 0 none, else age - 3
  QString Service;
  int16_t Mask = 0;
  bool operator==(const ServiceOptionsResult&) const = default;
};
// Change; nothing while Change is disabled. The CAM rule is read again now.
std::optional<ServiceOptionsResult> CommitServiceOptions(const AppState& s, const ServiceOptionsForm& f);
ServiceOptionsResult CancelServiceOptions(const ServiceOptionsForm& f);

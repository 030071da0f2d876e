#pragma once
// What the connected unit is and can do, read from its identity (the VERSION
// reply), its modes and its software and hardware versions. Every layer asks
// here rather than comparing the unit's texts and versions itself.
#include <QString>

#include "state/devicerecords.h"
#include "state/engineglobals.h"

struct AppState;

// ---- kinds of input, output and CI slots ----

enum class InputKind { Satellite, Terrestrial, Asi, None };
enum class OutputKind { Dvbt, Dvbc, Dvbs, Eth, Other };
// No slot ("" or "FREE"), one slot ("CAM"), two slots ("CAMTWIN"), or a text
// this configurator does not know, which the windows and the engine leave alone.
enum class CamKind { NoSlot, OneSlot, TwoSlots, Unknown };

// "SAT" / "DVB-SAT" and "" (no VERSION reply yet) are satellite, "DTT" /
// "DVB-DTT" terrestrial, "ASI" / "DVB-ASI" ASI; anything else ("NONE") no input.
InputKind InputKindOf(const QString& inputType);
// "" counts as DVB-T.
OutputKind OutputKindOf(const QString& outputType);
CamKind CamKindOf(const QString& camType);
// 0, 1 or 2; an unknown CAM text has none.
int CiSlotCount(const QString& camType);

// Input B exists unless the unit names it "NONE" (compared exactly): before
// the first VERSION reply, and on units too old to name it, it counts as there.
bool HasSecondInput(const DeviceRecords& s);
// "REMULTIPLEXER": each input has its own output.
bool IsRemultiplexer(const DeviceRecords& s);
// The working mode carried "_HOTEL".
bool InHotelMode(const DeviceRecords& s);

// A unit answers commands: on the serial link once a reply has been good, on
// the TCP link once a unit behind the server has been selected. The engine's
// STATUS poll, the re-requests of a language change, the bitrate labels and
// the service filters ask this.
bool UnitConnected(const EngineGlobals& s);

// ---- version gates ----
// A version text is read as a 32-bit float with "." as decimal point whatever
// the locale; an unreadable text counts as 0. A gate a version must reach is
// passed by that version itself (7.20 reaches 7.2); a gate it must exceed is
// not (6.15 does not exceed 6.15).

// Software 6.0: the terrestrial tuner also takes DVB-T2.
bool TunesDvbT2(const DeviceRecords& s);
// Software 6.0: GETMODE and SETMODE carry the table mode.
bool ModeCarriesTableMode(const DeviceRecords& s);
// Software 6.0 on a two-input unit: SETCAMWORKINGMODE names the slot.
bool CamWorkingModeNamesSlot(const DeviceRecords& s);
// Software 6.02: the access password can be reset with a seed and unlock code.
bool HasPasswordReset(const DeviceRecords& s);
// Above software 6.12: the NIT override carries a network name.
bool NitCarriesNetworkName(const DeviceRecords& s);
// Above software 6.15: the satellite tuner reports and takes the DiSEqC port.
bool HasDiseqc(const DeviceRecords& s);
// Software 6.2: the table mode (normal or hotel) can be chosen.
bool OffersTableMode(const DeviceRecords& s);
// Software 7.0: parental control (GETMODE and SETMODE carry it, and its menu).
bool HasParentalMode(const DeviceRecords& s);
// Software 7.1: the output modulator standard can be chosen, also on a
// single-input unit.
bool OffersModulatorChoice(const DeviceRecords& s);
// Software 7.2: the unit generates its own NIT.
bool GeneratesNit(const DeviceRecords& s);
// Software 7.2: hotel mode keeps a count of free channels.
bool HasFreeChannelCount(const DeviceRecords& s);
// Hardware 3.0: the DVB-T output no longer takes the FFT mode and the in-depth
// interleaver (CHANNEL and GETCHANNEL have seven DVB-T values, not nine).
bool DvbtWithoutModeAndInDepth(const DeviceRecords& s);
// Hardware 3.0: satellite level and quality share one wide scale.
bool WideSatelliteScale(const DeviceRecords& s);

// ---- what the windows offer ----

// The NIT menu: from software 7.2, and below it in the advanced view. Where it
// is offered the engine reads the NIT back on connection, after tuning and
// after the input's list, so the NIT dialog opens on the unit's values; the
// menu and these reads follow the records alone, not each other.
bool OffersNitMenu(const AppState& s);

#pragma once
// How the identity texts of an input or output are read.
#include <QString>

enum class InputKind { Satellite, Terrestrial, Asi, None };
enum class OutputKind { Dvbt, Dvbc, Dvbs, Eth, Other };

// "" counts as satellite; anything unknown ("NONE") is no input.
InputKind InputKindOf(const QString& type);
// "" counts as DVB-T.
OutputKind OutputKindOf(const QString& type);

#pragma once
// Every parser of the unit's replies. Each writes only the records it names,
// shows nothing and returns its code (see link/replyfields.h); the engine
// turns the code into messages and follow-up requests.
#include "link/parsers/camreply.h"
#include "link/parsers/channelreply.h"
#include "link/parsers/miscreplies.h"
#include "link/parsers/modereply.h"
#include "link/parsers/nitreply.h"
#include "link/parsers/statusreply.h"
#include "link/parsers/tunerreply.h"
#include "link/parsers/versionreply.h"

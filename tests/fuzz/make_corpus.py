#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into tests/fuzz/corpus/<target>/.

Realistic seeds are the simulated unit's own replies: unitsim is started on a
loopback port for several profiles and asked every command whose reply a
target reads. Hand-made seeds add what a unit seldom sends: huge counts, cut
replies, "ERROR" inside names, 8-bit bytes. The choice bytes in front of each
reply follow the input layout written at the top of each fuzz_<target>.cpp.

    tests/fuzz/make_corpus.py [UNITSIM]     default: build/bin/unitsim

Files named finding-* are findings kept for the replay and are never touched.
"""
import os
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CORPUS = os.path.join(HERE, "corpus")

# The tables of fuzz_records.cpp and the targets, by position.
INPUT_TYPES = ["", "SAT", "DVB-SAT", "DTT", "DVB-DTT", "ASI", "DVB-ASI", "NONE"]
OUTPUT_TYPES = ["", "DVB-T", "DVB-C", "DVB-S", "DVB-ETH", "DVB-C", "QAM", "dvb-t"]
CAM_TYPES = ["", "FREE", "CAM", "CAMTWIN"]
SOFTWARE = ["0.00", "5.10", "6.00", "6.12", "6.13", "6.15", "7.00", "7.10",
            "7.19", "7.20", "7.2", "8.01", "10.00", "", "x.y", "7,20"]
HARDWARE = ["0.00", "2.00", "2.99", "3.00", "5.00", "9.50", "", "3,00"]
PARSERS = ["VERSION", "GETTUNER", "GETCHANNEL", "STATUS", "CAMMODULEINFO", "CAMMODULESUPPORT",
           "GETCAMWORKINGMODE", "GETLISTCHANNELAUDIO", "GETNIT", "GETMODE", "GETRESTOREPASSWORD",
           "GETFREECHANNEL"]
CHANNEL_BYTE = {0: 0, 1: 1, 2: 8, -1: 9, 8: 11, 255: 12, 32767: 13}
FRAMER_STATE = {0: 0, 2: 1, 6: 2, 7: 3, 11: 4, 13: 5, 20: 6, 41: 7, 99: 8}
# Command word -> command state, for the framer's seeds.
STATE_OF = {"VERSION": 41, "GETTUNER": 2, "GETCHANNEL": 4, "STATUS": 11, "CAMMODULEINFO": 12,
            "CAMMODULESUPPORT": 13, "GETCAMWORKINGMODE": 16, "GETLISTCHANNELAUDIO": 20, "GETNIT": 14,
            "GETMODE": 19, "GETRESTOREPASSWORD": 25, "GETFREECHANNEL": 40, "GETLISTTUNER": 6,
            "GETLISTCHANNEL": 7}
WORKING_MODES = ["REMULTIPLEXER", "MULTIPLEXER", "", "remultiplexer"]

# Profiles asked: a built-in name, or the lines of a profile file.
PROFILES = {
    "single": "single",
    "twin": "twin",
    "hotel": "hotel",
    "old": "old",
    "dvbc": "[unit]\nbase=twin\nserial=SIM00011\noutput=DVB-C\ncam=CAM\n",
    "dvbs": "[unit]\nbase=single\nserial=SIM00012\noutput=DVB-S\n",
    "eth": "[unit]\nbase=single\nserial=SIM00013\noutput=DVB-ETH\n",
    "asi": "[unit]\nbase=twin\nserial=SIM00014\ninput_a=ASI\nworking_mode=MULTIPLEXER\n",
    "dtt": "[unit]\nbase=single\nserial=SIM00015\ninput_a=DTT\nsoftware=6.12\n",
}


def index_of(table, text, default=0):
    return table.index(text) if text in table else default


class Unit:
    """unitsim on a loopback port, asked one line at a time."""

    def __init__(self, unitsim, profile, workdir):
        arg = profile
        if "\n" in profile:
            arg = os.path.join(workdir, "profile.ini")
            with open(arg, "w") as f:
                f.write(profile)
        self.proc = subprocess.Popen([unitsim, "--tcp", "0", "--profile", arg],
                                     stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline().split()
        if line[:2] != ["ready", "tcp"]:
            raise RuntimeError("unitsim did not start: %r" % line)
        self.sock = socket.create_connection(("127.0.0.1", int(line[2])))
        self.sock.settimeout(0.15)

    def ask(self, line):
        self.sock.sendall(line.encode("latin-1") + b"\r\n")
        data = b""
        deadline = time.time() + 3
        while time.time() < deadline:
            try:
                chunk = self.sock.recv(65536)
            except socket.timeout:
                if data.endswith(b"\r\n"):
                    break
                continue
            if not chunk:
                break
            data += chunk
        return data

    def close(self):
        self.sock.close()
        self.proc.terminate()
        self.proc.wait()


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(bytes(data))


def kinds_of(version_reply):
    """The kind bytes (inputs, outputs) and versions byte of a unit from its VERSION reply."""
    fields = [f.strip() for f in version_reply.decode("latin-1")[3:].strip().split(",")]
    while len(fields) < 9:
        fields.append("")
    if len(fields) > 4 and fields[4] == "":
        fields[4:9] = ["SAT", "NONE", "DVB-T", "FREE", ""]
    twin = 0 if fields[5] == "NONE" else 1  # 1 picks -1 from the table
    inputs = index_of(INPUT_TYPES, fields[4]) | index_of(INPUT_TYPES, fields[5], 7) << 3 | twin << 6
    outputs = index_of(OUTPUT_TYPES, fields[6]) | index_of(OUTPUT_TYPES, fields[6]) << 3 | \
        index_of(CAM_TYPES, fields[7]) << 6
    versions = index_of(SOFTWARE, fields[2], 9) | index_of(HARDWARE, fields[1], 4) << 4
    mode = fields[8]
    return inputs, outputs, versions, twin == 1, mode


# The framer's seeds: the replies whose framing differs (counted) and a few single lines.
FRAMER_WORDS = ("VERSION", "STATUS", "GETTUNER", "CAMMODULESUPPORT", "GETLISTCHANNELAUDIO", "GETLISTTUNER",
                "GETLISTCHANNEL")


def capture(unitsim):
    seen = set()
    with tempfile.TemporaryDirectory() as workdir:
        for name, profile in PROFILES.items():
            unit = Unit(unitsim, profile, workdir)
            try:
                capture_profile(unit, name, seen)
            finally:
                unit.close()


def capture_profile(unit, name, seen):
    version = unit.ask("VERSION")
    inputs, outputs, versions, twin, mode = kinds_of(version)
    remux = mode.split("_HOTEL")[0] == "REMULTIPLEXER"
    hotel = "_HOTEL" in mode
    channels = [0, 1] if twin else [0]
    framer = []

    def parser_seed(word, i, reply, window=1):
        # A reply the same as one already kept adds nothing but its kinds.
        if (word, reply) in seen:
            return
        seen.add((word, reply))
        p = PARSERS.index(word)
        head = [p, CHANNEL_BYTE[i], inputs, outputs, versions, window | (i << 1)]
        write("parsers", "%s-%s%s" % (name, word.lower(), i if word_takes_channel(word) else ""), head + list(reply))
        framer.append((word, reply))

    parser_seed("VERSION", 0, version)
    for word in ["GETCHANNEL", "GETMODE microchip", "GETRESTOREPASSWORD", "GETFREECHANNEL"]:
        parser_seed(word.split()[0], 0, unit.ask(word))
    for i in channels:
        suffix = " %d" % i if twin else ""
        for word in ["GETTUNER", "STATUS", "GETNIT", "CAMMODULEINFO", "CAMMODULESUPPORT", "GETCAMWORKINGMODE",
                     "GETLISTCHANNELAUDIO"]:
            parser_seed(word, i, unit.ask(word + suffix))

    # Both lists of each channel, in the order the engine reads them, then again with a rebuild.
    modes = index_of(WORKING_MODES, "REMULTIPLEXER" if remux else "MULTIPLEXER") | (4 if hotel else 0)
    lists = [inputs, outputs, modes, versions]
    for i in channels:
        suffix = " %d" % i if twin else ""
        tuner = unit.ask("GETLISTTUNER" + suffix)
        channel = unit.ask("GETLISTCHANNEL" + (" %d" % (i if remux else 0) if twin else ""))
        framer += [("GETLISTTUNER", tuner), ("GETLISTCHANNEL", channel)]
        ch = i << 1
        lists += [ch] + list(tuner) + list(b"~~") + [ch | 1] + list(channel) + list(b"~~") + \
            [ch | 4] + list(tuner) + list(b"~~")
    write("servicelists", "%s-lists" % name, lists)

    # Each reply alone in its own state, in arrivals of 7 bytes, the engine taking it.
    for n, (word, reply) in enumerate(framer):
        if word not in FRAMER_WORDS or ("framer", reply) in seen:
            continue
        seen.add(("framer", reply))
        # States outside the target's table frame like any single-line state.
        state = FRAMER_STATE.get(STATE_OF[word], FRAMER_STATE[41])
        write("framer", "%s-%02d-%s" % (name, n, word.lower()), [state, n, 0x11] + list(reply))


def word_takes_channel(word):
    return word in ("GETTUNER", "STATUS", "GETNIT", "CAMMODULEINFO", "CAMMODULESUPPORT", "GETCAMWORKINGMODE",
                    "GETLISTCHANNELAUDIO")


def main():
    unitsim = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "bin", "unitsim")
    capture(unitsim)
    import seeds_by_hand
    seeds_by_hand.write_all(write)


if __name__ == "__main__":
    sys.path.insert(0, HERE)
    main()

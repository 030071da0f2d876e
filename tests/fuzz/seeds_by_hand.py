"""The hand-made seeds of make_corpus.py: what a unit or a server seldom sends.

Each seed is the target's choice bytes (see the top of fuzz_<target>.cpp)
followed by the bytes on the wire.
"""

CRLF = b"\r\n"

# parsers: kinds of a two-input unit (SAT + DTT, twin), DVB-T, two CI slots; software 7.20, hardware 5.00.
TWIN_INPUTS = 1 | 3 << 3 | 1 << 6
SINGLE_INPUTS = 1 | 7 << 3
ASI_INPUTS = 5 | 3 << 3 | 1 << 6
DVBT_CAMTWIN = 1 | 1 << 3 | 3 << 6
ETH_FREE = 4 | 4 << 3 | 1 << 6
DVBC_CAM = 2 | 2 << 3 | 2 << 6
V720_HW5 = 9 | 4 << 4
V613_HW5 = 4 | 4 << 4
V720_HW2 = 9 | 1 << 4
TIMED_OUT = 0x80
# Channel bytes: index into the target's table.
CH0, CH1, CH2, CH_MINUS1, CH_MAX = 0, 1, 8, 9, 13

PARSER = {w: n for n, w in enumerate(
    ["VERSION", "GETTUNER", "GETCHANNEL", "STATUS", "CAMMODULEINFO", "CAMMODULESUPPORT", "GETCAMWORKINGMODE",
     "GETLISTCHANNELAUDIO", "GETNIT", "GETMODE", "GETRESTOREPASSWORD", "GETFREECHANNEL"])}


def parsers(write):
    def p(name, word, reply, ch=CH0, inputs=TWIN_INPUTS, outputs=DVBT_CAMTWIN, versions=V720_HW5, window=1):
        write("parsers", "hand-" + name, bytes([PARSER[word], ch, inputs, outputs, versions, window]) + reply)

    p("version-hardware-beyond", "VERSION", b"OK HALLOR TMX, 99.0, 7.20, SIM9" + CRLF)
    p("version-hotel-twice", "VERSION",
      b"OK TAMSU TMX, 5.00, 7.20, SIM00009, SAT, NONE, DVB-C, CAM, REMULTIPLEXER_hotel_HOTEL, PASSWORD, ENABLE, -1"
      + CRLF)
    p("version-error-in-serial", "VERSION",
      b"OK HALLOR TMX, 5.00, 7.20, ERROR 5, SAT, DTT, DVB-T, FREE, MULTIPLEXER" + CRLF)
    p("version-error-line-after", "VERSION", b"OK HALLOR TMX, 5.00, 7.20, SIM" + CRLF + b"ERROR 3" + CRLF)
    p("version-8bit-serial", "VERSION", b"OK HALLOR TMX, 5.00, 7.20, S\xe9r\x80\xff, SAT" + CRLF)
    p("version-compatibility-huge", "VERSION",
      b"OK HALLOR TMX, 5.00, 7.20, SIM2, SAT, DTT, DVB-T, CAMTWIN, REMULTIPLEXER, PASSWORD, ENABLE, 99999" + CRLF)
    p("version-foreign-maker", "VERSION", b"OK OTHER MAKER, 5.00, 7.20, X" + CRLF)
    p("version-timeout-text", "VERSION", b"TIMEOUT" + CRLF)
    p("version-empty", "VERSION", b"")
    p("tuner-sat-int-max", "GETTUNER", b"OK 2147483647, 27500, 999, 255, 2, 2" + CRLF)
    p("tuner-sat-int-min", "GETTUNER", b"OK -2147483648, -1, 999, 0, 0, 0" + CRLF)
    p("tuner-dtt-float-max", "GETTUNER",
      b"OK 340282346638528859811704183484516925440.0, 0, 99999999999999999999999999999999999999.5, 1, 0, 0, 2, 1,"
      b" 0, 0, 0, 0, 0" + CRLF, ch=CH1)
    p("tuner-dtt-cut", "GETTUNER", b"OK 474000, 0, 125, 1, 0", ch=CH1)
    p("tuner-channel-2", "GETTUNER", b"OK 1362000, 27500, 999, 0, 0, 0" + CRLF, ch=CH2)
    p("tuner-timed-out", "GETTUNER", b"OK 1362000, 27500, 999, 0, 0, 0" + CRLF, versions=V720_HW5 | TIMED_OUT)
    p("channel-eth-bad-mac", "GETCHANNEL",
      b"OK 5000, 192.168.1.10, 239.0.0.1, 00:11:22:33:44:GG, 1234, 5678, 0" + CRLF, inputs=SINGLE_INPUTS,
      outputs=ETH_FREE)
    p("channel-eth-ip-300", "GETCHANNEL",
      b"OK 5000, 192.168.1.300, 239.0.0.1, 00:11:22:33:44:55, 1234, 5678, 1" + CRLF, inputs=SINGLE_INPUTS,
      outputs=ETH_FREE)
    p("channel-dvbt-old-hardware", "GETCHANNEL", b"OK 642000, 1, 2, 0, 1, 0, 1, 0, 0" + CRLF, versions=V720_HW2)
    p("channel-dvbc-float-max", "GETCHANNEL", b"OK 340282346638528859811704183484516925440, 2, 0, 6900" + CRLF,
      outputs=DVBC_CAM)
    p("status-all-max", "STATUS",
      b"OK 2147483647, 2147483647, 2147483647, 255, 32767, 32767, 32767, 32767, 2147483647, 255, 2147483647,"
      b" 2147483647, 2147483647, 2147483647, 255" + CRLF, ch=CH1, window=0b11)
    p("status-asi", "STATUS", b"OK 38000000, 1000, 20000, 0, 10, 20, 0, 0, 0, 1, x, y, z, 204, 1" + CRLF,
      inputs=ASI_INPUTS)
    p("status-minus-1", "STATUS", b"OK 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 11, 12, 13, 14, 1" + CRLF, ch=CH_MINUS1)
    p("cam-support-count-huge", "CAMMODULESUPPORT", b"OK 32767" + CRLF + b"0B00" + CRLF)
    p("cam-support-repeats", "CAMMODULESUPPORT",
      b"OK 5" + CRLF + b"0B00" + CRLF + b"0100" + CRLF + b"0B00" + CRLF + b"7FFFFFFF" + CRLF + b"0" + CRLF, ch=CH1)
    p("cam-support-beyond-32-bits", "CAMMODULESUPPORT", b"OK 1" + CRLF + b"80000000" + CRLF)
    p("cam-support-negative-count", "CAMMODULESUPPORT", b"OK -1" + CRLF)
    p("cam-support-channel-255", "CAMMODULESUPPORT", b"OK 1" + CRLF + b"0B00" + CRLF, ch=12)
    p("cam-info-8bit-name", "CAMMODULEINFO", b"OK 2, 1, 1024, 1, 2, 0, 1, 2, Caf\xe9 \x80 ERROR" + CRLF)
    p("audio-17-entries", "GETLISTCHANNELAUDIO",
      b"OK 17" + CRLF + b"".join(b"%d,2%02d,255" % (k, k) + CRLF for k in range(17)))
    p("audio-error-16", "GETLISTCHANNELAUDIO", b"ERROR 16" + CRLF, ch=CH1)
    p("audio-negative-service", "GETLISTCHANNELAUDIO", b"OK 1" + CRLF + b"1,-5,255" + CRLF)
    p("audio-blank-in-service", "GETLISTCHANNELAUDIO", b"OK 2" + CRLF + b"1,201,3" + CRLF + b"2,20 3,3" + CRLF)
    p("audio-channel-max", "GETLISTCHANNELAUDIO", b"ERROR 16" + CRLF, ch=CH_MAX)
    p("nit-generator-error-in-name", "GETNIT", b"OK 8400, 1, 12289, 0, My ERROR net, 1, 318" + CRLF)
    p("nit-old-seven-fields", "GETNIT", b"OK 1, 12289, 1, 1, 318, 8400, Name" + CRLF, versions=V613_HW5)
    p("nit-old-eight-fields", "GETNIT", b"OK 1, 12289, 1, 1, 318, 8400, Name, extra" + CRLF, versions=V613_HW5)
    p("getmode-single-input-matrix", "GETMODE", b"OK 1, 2, 1, 1" + CRLF, inputs=SINGLE_INPUTS)
    p("getmode-short", "GETMODE", b"OK 0, 0" + CRLF)
    p("restore-password-byte-beyond", "GETRESTOREPASSWORD", b"OK 256, 0, x" + CRLF)
    p("freechannel-text-before-ok", "GETFREECHANNEL", b"garbage OK 1, 2" + CRLF)
    p("freechannel-line-ends-only", "GETFREECHANNEL", CRLF + CRLF)


def remote(write):
    names = ["ServerVersion", "ConcentratorList", "ConcentratorVersion", "UsbDeviceList", "UsbDeviceVersion"]
    parser = {n: k for k, n in enumerate(names)}
    # Index bytes: 0..8 -> 0..8, 9 -> -1, 12 -> 100, 14 -> -32768. List byte: length, 7 none, 0x80 timed out.

    def r(name, which, reply, index=0, listed=2):
        write("remote", "hand-" + name, bytes([parser[which], index, listed]) + reply)

    r("server-version", "ServerVersion", b"OK HALLOR TMX, SRV00001, 2.10, Remote server" + CRLF)
    r("server-version-foreign", "ServerVersion", b"OK ACME, 1, 2, 3" + CRLF)
    r("server-version-short", "ServerVersion", b"OK TAMSU TMX, SRV1" + CRLF)
    r("server-error", "ServerVersion", b"ERROR 5" + CRLF)
    r("concentrator-list", "ConcentratorList", b"OK 3, 101, 102, 103" + CRLF, listed=7)
    r("concentrator-list-count-huge", "ConcentratorList", b"OK 32767, 1" + CRLF)
    r("concentrator-list-negative", "ConcentratorList", b"OK -3" + CRLF)
    r("concentrator-list-timed-out", "ConcentratorList", b"OK 1, 5" + CRLF, listed=0x82)
    r("concentrator-version", "ConcentratorVersion", b"OK TAMSU TMX, 101, 1.05, Hall A" + CRLF, index=1, listed=3)
    r("concentrator-version-row-100", "ConcentratorVersion", b"OK TAMSU TMX, 101, 1.05, Hall" + CRLF, index=12)
    r("concentrator-version-row-min", "ConcentratorVersion", b"OK TAMSU TMX, 101, 1.05, Hall" + CRLF, index=14)
    r("concentrator-version-none-listed", "ConcentratorVersion", b"OK TAMSU TMX, 1, 1, x" + CRLF, index=1, listed=7)
    r("usb-list", "UsbDeviceList", b"OK 2, 0, 5" + CRLF)
    r("usb-list-port-8", "UsbDeviceList", b"OK 2, 0, 8" + CRLF)
    r("usb-list-repeats", "UsbDeviceList", b"OK 3, 5, 5, 5" + CRLF)
    r("usb-version", "UsbDeviceVersion", b"OK HALLOR TMX, 5.00, 7.20, SIM00002" + CRLF, index=5)
    r("usb-version-port-minus-1", "UsbDeviceVersion", b"OK HALLOR TMX, 5.00, 7.20, SIM00002" + CRLF, index=9)
    r("usb-version-8bit", "UsbDeviceVersion", b"OK HALLOR TMX, 5.00, 7.20, S\xe9\x80" + CRLF, index=7)


def framer(write):
    # State bytes: 0 idle, 1 = 2, 2 = 6, 3 = 7, 4 = 11, 5 = 13, 6 = 20, 7 = 41, 8 parked.
    # Engine byte: 1 takes replies, 2 times out, 4 other commands, 8 time-out forgets, 0x10/0x20/0x30 arrivals,
    # 0xC0 a babbling peer.
    def f(name, state, seed, how, wire):
        write("framer", "hand-" + name, bytes([state, seed, how]) + wire)

    f("counted-byte-by-byte", 2, 1, 0x01, b"OK 2" + CRLF + b"1,T,a" + CRLF + b"2,T,b" + CRLF)
    f("counted-error-in-name", 2, 2, 0x11, b"OK 2" + CRLF + b"1,NO ERROR TV" + CRLF + b"2,b" + CRLF)
    f("counted-leading-blank-lines", 3, 3, 0x11, CRLF + CRLF + b"OK 1" + CRLF + b"1,a" + CRLF)
    f("counted-too-many-lines", 5, 4, 0x21, b"OK 1" + CRLF + b"0B00" + CRLF + b"0100" + CRLF)
    f("counted-count-huge", 6, 5, 0x21, b"OK 32766" + CRLF + b"1,a,3" + CRLF)
    f("counted-bare-ok", 2, 6, 0x11, b"OK" + CRLF + b"x" + CRLF)
    f("counted-error-later", 3, 7, 0x11, b"OK 3" + CRLF + b"1,a" + CRLF + b"ERROR 16" + CRLF)
    f("counted-zero", 6, 8, 0x31, b"OK 0" + CRLF)
    # Qt's number reading stops at a NUL: the framing counts 3 here, the parsers refuse the header.
    f("counted-nul-in-header", 5, 6, 0x11, b" 3\0" + CRLF * 4)
    f("counted-with-time-outs", 2, 9, 0x0F | 0x10,
      b"OK 3" + CRLF + b"1,T,a" + CRLF + b"2,T,b" + CRLF + b"3,T,c" + CRLF + b"OK 1" + CRLF + b"4,T,d" + CRLF)
    f("single-two-lines", 1, 10, 0x31, b"OK 1" + CRLF + b"OK 2" + CRLF)
    f("single-blank-line-alone", 7, 11, 0x01, CRLF + b"OK HALLOR TMX, 5.00" + CRLF)
    f("single-cr-without-lf", 4, 12, 0x11, b"OK 1\r\rX\n" + CRLF)
    f("single-8bit", 7, 13, 0x21, b"OK Caf\xe9 \x80\xff" + CRLF)
    f("idle-drops", 0, 14, 0x07, b"OK 1" + CRLF + b"OK 2" + CRLF)
    f("parked-drops", 8, 15, 0x01, b"ERROR 16" + CRLF)
    f("commands-change", 1, 16, 0x35,
      b"OK 1" + CRLF + b"OK 2" + CRLF + b"1,a" + CRLF + b"2,b" + CRLF + b"ERROR 7" + CRLF)
    # A babbling peer: more than the 64 KiB cap without a line end, then a good line.
    f("babble-past-cap", 7, 17, 0x21, b"A" * 70000 + CRLF + b"OK 9" + CRLF)
    f("babble-repeated", 7, 18, 0xE1, b"OK no line end here, " * 8)


def servicelists(write):
    # Choice bytes: kinds of a two-input REMULTIPLEXER unit, DVB-T, two slots; software 7.20.
    twin = bytes([TWIN_INPUTS, DVBT_CAMTWIN, 0, V720_HW5])
    hotel = bytes([TWIN_INPUTS, DVBT_CAMTWIN, 1 | 4, V720_HW5])
    # Reply ops: bit 0 output, bit 1 channel B, bit 2 rebuild, bits 3-4 CA filter, 5-6 type filter, 7 no tree.
    IN_A, OUT_A, IN_B, OUT_B, REBUILD, NO_TREE = 0, 1, 2, 3, 4, 0x80

    def s(name, head, *replies):
        write("servicelists", "hand-" + name, head + b"~~".join(bytes([op]) + wire for op, wire in replies))

    def listing(*lines):
        return b"OK %d" % len(lines) + CRLF + b"".join(line + CRLF for line in lines)

    full = listing(b"201,T,Alpha TV", b"202,t,Premium", b"203,R,Radio", b"204,r,Club", b"205,D,Data")
    s("filters-narrow-the-tree", twin, (IN_A | REBUILD, full), (IN_A | 1 << 3, full), (IN_A | 2 << 3 | 1 << 5, full),
      (IN_A | REBUILD | 3 << 5, full))
    s("names-ids-and-8bit", twin, (IN_A | REBUILD, listing(
        b"101,T,ERROR TV", b"101,T,repeat", b"000101,T,six digits", b"65536,R,too big", b"7,r,Caf\xe9\x80",
        b" 8,T,blank", b"9,x,output letter")), (OUT_A, listing(b"101,T,ERROR TV,1,0", b"7,r,x,0,1,2")))
    s("error-codes-then-list", twin, (IN_A, b"ERROR 12" + CRLF), (IN_A, b"ERROR 16" + CRLF),
      (IN_A, b"ERROR 0" + CRLF), (IN_A, listing(b"5,T,x")), (OUT_A, b"ERROR 16" + CRLF),
      (OUT_A, listing(b"5,T,x,0,0")))
    s("error-line-after-first", twin, (IN_B, b"OK 2" + CRLF + b"1,T,a" + CRLF + b"ERROR 16" + CRLF),
      (OUT_B, b"OK 1" + CRLF + b"1,T,a,0,0" + CRLF + b"ERROR" + CRLF))
    s("counts-that-lie", twin, (IN_A, b"OK 32767" + CRLF + b"1,T,a" + CRLF), (IN_A, b"OK -1" + CRLF),
      (OUT_A, b"OK 3" + CRLF + b"1,T,a,0,0" + CRLF), (IN_A, b"OK 2" + CRLF + b"1,T,a" + CRLF + b"2,T,b"))
    s("hotel-positions", hotel, (IN_A | REBUILD, full), (OUT_A, listing(
        b"0,T,,0,0,0,0,0,1", b"201,T,Alpha TV,1,0,0,1,1234,2", b"201,T,Alpha TV,1,0,0,1,1234,3",
        b"301,t,Beta,2,1,1,0,0,4,9", b"302,T,Gamma,3,0,1,0,0,-1", b"303,T,Delta,40000,0,1,0,0,5")))
    s("no-tree-channels", twin, (IN_A | NO_TREE, full), (OUT_A | NO_TREE, full), (IN_A | NO_TREE | 0x7E, full))
    s("time-out-and-blank", twin, (IN_A, b"TIMEOUT" + CRLF), (OUT_B, CRLF + CRLF), (IN_B, b""),
      (OUT_A, CRLF + b"OK 0" + CRLF))
    # A tree filled to its last place, then one service more: refused whole.
    ids = range(1, 32767)
    big = b"OK %d" % len(ids) + CRLF + b"".join(b"%d,T," % n + CRLF for n in ids)
    s("tree-at-its-cap", twin, (IN_A | REBUILD, big), (IN_A, listing(b"40000,T,one more")))


def configfiles(write):
    # Byte 0 the reading (bits 0-2 table mode, bit 3 decrypt taken); ten bytes of the written
    # line's values; then the file.
    import os
    golden = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "configfiles", "golden")
    values = bytes([0x03, 0xE9, 0x00, 0x05, 1, 0x00, 0x02, 5, 40, 1])

    def c(name, reading, data):
        write("configfiles", "hand-" + name, bytes([reading]) + values + data)

    for n, name in enumerate(sorted(f for f in os.listdir(golden) if not f.endswith(".txt") and not f.startswith("."))):
        with open(os.path.join(golden, name), "rb") as f:
            c("golden-" + name, n % 2 | 8, f.read())
    c("three-to-six-fields", 8, CRLF.join([b"[table]", b"mode=normal", b"[service]", b"SID1=1, 2, Old",
                                          b"SID2=3, 4, 1, Four", b"SID3=5, 6, 1, Five, 15", b"SID4=7, 8, 0, Six, 2, 9",
                                          b"SID5=x, 9, 1, Bad id", b"SID7=9, 1, 1, A, comma, 1, 2", b""]))
    c("hotel-and-case", 9, CRLF.join([b"[TABLE]", b"Mode = Normal ", b"[Service]", b"sid9=11, 0, 1, H, 3, 21",
                                     b"SID1 = \"12, 1, 0, Q\"", b"SID1=dup", b"[camaudiodecrypt]", b"SID0=11, 255",
                                     b"SID3=12", b"SID5=, 7", b""]))
    c("empty-sections", 8, CRLF.join([b"[service]", b"[camaudiodecrypt]", b"[table]", b"mode=", b""]))
    c("long-key-list", 8, b"[service]" + CRLF + b"".join(b"SID%d=%d, 0, 0, N%d" % (n, n, n) + CRLF
                                                          for n in range(1, 1200)))
    c("cr-lf-and-8bit", 8, b"[service]\rSID1=1, 0, 0, Caf\xe9\x80\nSID2=2\x00, 0, 1, Z\r\n[x")


def write_all(write):
    parsers(write)
    remote(write)
    framer(write)
    servicelists(write)
    configfiles(write)

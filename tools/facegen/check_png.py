"""Checks facegen's PNG against its bitmap: a valid PNG (signature, chunk CRCs, zlib stream with
its Adler-32) whose RGB pixels are the bitmap's palette colours, pixel for pixel.
Usage: check_png.py FACE.png FACE.bmp [WHAT TO DO WHEN THEY DIFFER...]"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: no PNG signature")
    at, header, idat, chunks = 8, None, b"", []
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if crc != zlib.crc32(kind + body):
            sys.exit(f"{path}: bad CRC in chunk {kind!r}")
        chunks.append(kind)
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    if chunks[0] != b"IHDR" or chunks[-1] != b"IEND":
        sys.exit(f"{path}: chunks {chunks}")
    width, height, depth, colour, _, _, _ = header
    if (depth, colour) != (8, 2):
        sys.exit(f"{path}: depth {depth}, colour type {colour}; expected 8-bit RGB")
    raw = zlib.decompress(idat)  # checks the Adler-32 too
    stride = 1 + 3 * width
    if len(raw) != stride * height or any(raw[y * stride] != 0 for y in range(height)):
        sys.exit(f"{path}: image data of {len(raw)} bytes, or rows not unfiltered")
    return width, height, [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]


def read_bmp(path):
    data = open(path, "rb").read()
    offset, = struct.unpack("<I", data[10:14])
    width, height, _, bits = struct.unpack("<iiHH", data[18:30])
    palette = [data[54 + 4 * i:54 + 4 * i + 3][::-1] for i in range(256)]
    stride = (width + 3) // 4 * 4
    rows = []
    for y in range(height):
        row = data[offset + (height - 1 - y) * stride:][:width]
        rows.append(b"".join(palette[index] for index in row))
    return width, height, rows


png = read_png(sys.argv[1])
bmp = read_bmp(sys.argv[2])
hint = "".join(sys.argv[3:])
if png[:2] != bmp[:2]:
    sys.exit(f"PNG is {png[0]}x{png[1]}, bitmap {bmp[0]}x{bmp[1]}" + (f"\n{hint}" if hint else ""))
for y, (a, b) in enumerate(zip(png[2], bmp[2])):
    if a != b:
        sys.exit(f"row {y} differs between PNG and bitmap" + (f"\n{hint}" if hint else ""))
print(f"PNG {png[0]}x{png[1]} matches the bitmap")

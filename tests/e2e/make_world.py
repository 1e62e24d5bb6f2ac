#!/usr/bin/env python3
"""Writes a small world file for the end-to-end tests: a flat floor (gabbro
up to layer 98, dirt on layer 99, air above), the player standing on it at
(500.5, 100.9001, 500.5) looking north, and an inventory to craft and build
with. The file is in the game's run form: records of (cells - 1, value,
options) in y, x, z order, then the tail with its options section.

Usage: make_world.py WORLD_FILE
"""
import struct
import sys

AIR, GABBRO, DIRT = 0, 7, 2
WOOD, TORCH, COAL, STICK, CHEST = 5, 24, 21, 23, 67
AXE, PICKAXE = 62, 55
INVENTORY = [(AXE, 1), (PICKAXE, 1), (WOOD, 20), (CHEST, 2), (TORCH, 10), (COAL, 10), (STICK, 4)]


def runs(segments):
    """(value, options, cells) segments as run records of at most 256 cells."""
    out = bytearray()
    for value, options, cells in segments:
        while cells > 0:
            n = min(cells, 256)
            out += bytes((n - 1, value, options))
            cells -= n
    return out


def tail():
    vitals = bytes((10, 10, 5, 5, 3, 3, 0, 0, 0))
    cells = INVENTORY + [(0, 0)] * (36 - len(INVENTORY))
    inventory = b"".join(bytes(c) for c in cells)
    chests = 0
    day = bytes((180, 0))
    camera = struct.pack("<5f", 500.5, 100.9001, 500.5, 0.0, 0.0)
    options = bytes(36)
    return vitals + inventory + bytes((chests,)) + day + camera + options


def main():
    layer = 1000 * 1000
    grid = runs([(GABBRO, 0, 99 * layer), (DIRT, 0, layer), (AIR, 0, 100 * layer)])
    data = grid + tail()
    assert len(tail()) == 140
    with open(sys.argv[1], "wb") as f:
        f.write(data)


main()

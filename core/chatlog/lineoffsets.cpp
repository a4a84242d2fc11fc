// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chatlog/lineoffsets.h"

#include <limits>

namespace chatlog {

void LineOffsets::append(quint64 start) {
    // True at counts 0, 4096, 8192 and so on: the last block is full or there is none yet, and
    // this line's start becomes the new block's base.
    if ((count_ & (kBlockLines - 1)) == 0) {
        Block block;
        block.base = start;
        block.near.reserve(kBlockLines);
        blocks_.append(std::move(block));
    }
    Block& block = blocks_.last();
    const quint64 distance = start - block.base;
    if (block.far.isEmpty() && distance <= std::numeric_limits<quint32>::max()) {
        block.near.append(quint32(distance));
    } else {
        // The first start too far from the base moves the whole block to whole offsets. A block
        // uses one list only, because start() picks the list by whether far is empty.
        if (block.far.isEmpty()) {
            block.far.reserve(kBlockLines);
            for (quint32 near : std::as_const(block.near))
                block.far.append(block.base + near);
            block.near = {};
        }
        block.far.append(start);
    }
    ++count_;
}

void LineOffsets::clear() {
    blocks_.clear();
    count_ = 0;
    end_ = 0;
}

quint64 LineOffsets::start(qsizetype line) const {
    const Block& block = blocks_[line >> kBlockShift];
    const qsizetype at = line & (kBlockLines - 1);
    return block.far.isEmpty() ? block.base + block.near[at] : block.far[at];
}

} // namespace chatlog

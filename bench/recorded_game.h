// A game the automatic player plays on the data set beside the benchmarks, as replay text.
#pragma once
#include <QTemporaryDir>
#include <cstdint>
#include <string>

#include "platform/replay.h"
#include "session.h"

namespace ralvo::autoplay {

inline std::string RecordedGame(int strength, uint64_t seed, int stages) {
    QTemporaryDir played;
    GameSetup setup;
    setup.dataDir = RALVO_BIN_DIR;
    setup.userDir = played.path().toStdString();
    setup.strength = strength;
    setup.seed = seed;
    setup.stageCap = stages;
    return FormatReplay(PlayGame(setup).replay);
}

}  // namespace ralvo::autoplay

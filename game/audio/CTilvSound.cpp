#include "game/audio/CTilvSound.h"

#include "game/settings/CTilvSaveData.h"

CTilvSound& CTilvSound::GetInstance() {
    static CTilvSound sound;
    return sound;
}

CTilvSound::~CTilvSound() = default;

void CTilvSound::setBgmIndex(int index) {
    CTilvSaveData::GetInstance().setBgmIndex(index);
}

int CTilvSound::loadBgmIndex() const {
    return CTilvSaveData::GetInstance().getBgmIndex();
}

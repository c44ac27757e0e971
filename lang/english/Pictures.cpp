// The English bitmaps and icons.
#include "EnglishResources.h"

const std::vector<KvPicture>& EnglishPictures() {
    static const std::vector<KvPicture> pictures = {};
    return pictures;
}

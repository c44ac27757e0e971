/*
 * Walks a packed array by its own counts to find where the surface record starts and how long the
 * whole array is. The length builds on the surface index, turning its -1 into 0. Counts are
 * checked before they are used as offsets.
 */
#include "MIL/Common/KMIL/MILPackedData.h"

#include <cstdint>
#include <cstring>

int MILPackedWord(double value, int word) {
    // Copying the bytes avoids an aliasing violation; which half counts as word 0 follows the
    // machine's byte order.
    std::int32_t words[2];
    std::memcpy(words, &value, sizeof words);
    return words[word == 0 ? 0 : 1];
}

int MILPackedSurfaceIndex(const std::vector<double>& data) {
    // Sizes grow in 64 bits so that no count can wrap them back inside the array.
    const std::int64_t size = static_cast<std::int64_t>(data.size());
    if (size < 1) return -1;
    const std::int64_t a = MILPackedWord(data[0], 0);
    const std::int64_t n = MILPackedWord(data[0], 1);
    if (a < 0 || n < 0) return -1;
    // One double for the two counts, then a words packed two to a double, rounded up: a = 3 gives
    // 3.
    const std::int64_t headers = (a + 1) / 2 + 1;
    if (headers + 2 * n > size) return -1;
    std::int64_t index = headers + 2 * n;
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t k = MILPackedWord(data[headers + 2 * i], 0);
        const std::int64_t d = MILPackedWord(data[headers + 2 * i + 1], 0);
        const std::int64_t c = MILPackedWord(data[headers + 2 * i + 1], 1);
        if (k < 0 || c < 0) return -1;
        // With k = 8, c = 4 and d = 3 the record adds 8 + 4 + 12 = 24.
        index += k + c + c * (d == 3 ? 3 : 2);
        if (index > size) return -1;
    }
    return static_cast<int>(index);
}

int MILPackedDataLength(const std::vector<double>& data) {
    const std::int64_t is = MILPackedSurfaceIndex(data);
    const std::int64_t size = static_cast<std::int64_t>(data.size());
    if (is < 0 || is + 3 > size) return 0;
    const std::int64_t e = MILPackedWord(data[is], 0);
    const std::int64_t p = MILPackedWord(data[is + 1], 0), q = MILPackedWord(data[is + 1], 1);
    const std::int64_t r = MILPackedWord(data[is + 2], 0), t = MILPackedWord(data[is + 2], 1);
    if (p < 0 || q < 0 || r < 0 || t < 0 || p > size || q > size || r > size || t > size) return 0;
    // With is = 10, p = q = 4, r = t = 2 and e = 3 this is 10 + 6 + 6 + 4 + 12 + 1 = 39.
    const std::int64_t length = is + (p + r) + (q + t) + 4 + r * t * (e == 3 ? 3 : 4) + 1;
    return length > size ? 0 : static_cast<int>(length);
}

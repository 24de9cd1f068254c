/* A caller outside, written in plain C: includes QovLib.h, links -lQovLib,
 * codes "abc" and decodes it again. Proves the header is valid C and the
 * library links from C. Exit code 0 on success. */
#include <stdio.h>
#include <string.h>

#include "QovLib.h"

int main(void) {
    static const uint8_t abc[3] = {0x61, 0x62, 0x63};
    static const uint8_t expected[15] = {0xFD, 0x01, 0xFA, 0x04, 0x07, 0x80, 0x04, 0x01,
                                         0x01, 0x61, 0x62, 0x63, 0x80, 0x32, 0xFE};
    uint8_t frame[16 + 1]; /* count + 1 bytes, as the buffer contract asks */
    uint8_t payload[8 + 1];
    int32_t count, h2, h1, seq, h3, h8, h7, status;
    QovString s;

    if (QovLibVer() != 1) { fprintf(stderr, "QovLibVer\n"); return 1; }

    count = 0; /* 0: the frame as a QovString */
    s = QovCoder(abc, 3, NULL, &count, 0, 0, 7, 0, 0, 0);
    if (s == NULL || count != 15 || QovStringByteLen(s) != 15 || memcmp(s, expected, 15) != 0) {
        fprintf(stderr, "QovCoder string\n");
        return 1;
    }
    QovFreeString(s);

    count = 16; /* into our buffer of 17 bytes */
    s = QovCoder(abc, 3, frame, &count, 0, 0, 7, 0, 0, 0);
    if (s != NULL || count != 15 || memcmp(frame, expected, 15) != 0 || frame[15] != 0) {
        fprintf(stderr, "QovCoder buffer\n");
        return 1;
    }

    count = 8;
    s = QovDecoder(frame, 15, payload, &count, &h2, &h1, &seq, &h3, &h8, &h7, &status);
    if (s != NULL || status != 3 || count != 3 || memcmp(payload, abc, 3) != 0 ||
        payload[3] != 0 || h2 != 250 || h1 != 1 || seq != 7 || h3 != 4 || h8 != 1 || h7 != 1) {
        fprintf(stderr, "QovDecoder buffer\n");
        return 1;
    }

    frame[13] ^= 1; /* break the check byte */
    count = 0;
    s = QovDecoder(frame, 15, NULL, &count, &h2, &h1, &seq, &h3, &h8, &h7, &status);
    if (s != NULL || status != -3) { fprintf(stderr, "QovDecoder check fault\n"); return 1; }

    printf("QovLib from C: ok\n");
    return 0;
}

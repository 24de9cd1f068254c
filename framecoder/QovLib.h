/*
 * QovLib.h - public interface of the frame coder library libQovLib.so.
 *
 * The library turns a block of bytes into a frame for a channel that carries
 * 7-bit values, and checks and decodes such frames. Plain C interface, usable
 * from C and C++; every function has C linkage and is exported by name.
 *
 * Frame layout (n input bytes, L = n + ceil(n / 7) packed payload bytes,
 * frame length L + 11, at most 256):
 *
 *   [0]        $FD start byte
 *   [1]        header byte 1          [5],[6]  payload length L in two 7-bit
 *   [2]        header byte 2                   halves, $80 meaning 0
 *   [3]        header byte 3 | 4      [7]      header byte 7
 *   [4]        sequence number        [8]      header byte 8
 *   [9..8+L]   packed payload, every byte $01..$80
 *   [9+L]      check byte, 1..250
 *   [10+L]     $FE end byte
 *
 * ===========================================================================
 *  BUFFER CONTRACT - READ THIS BEFORE CALLING QovCoder OR QovDecoder
 * ===========================================================================
 *  When you pass your own buffer with a count *count > 0, the library writes
 *  up to *count bytes AND THEN ONE ZERO BYTE BEHIND THEM.
 *
 *      >>> YOUR BUFFER MUST HOLD *count + 1 BYTES. <<<
 *
 *  A buffer of exactly *count bytes is overrun by one byte whenever the
 *  result fills it. A buffer smaller than the result receives only its first
 *  *count bytes; the count written back is the only sign of that.
 * ===========================================================================
 *
 *  STRING RESULTS: when you ask for the result as a string (count 0, or 0 or
 *  less for the decoder), the library returns a QovString that YOU OWN and
 *  MUST release with QovFreeString. Never pass it to free().
 *
 * Threads: every call stands alone and keeps no state between calls, except
 * the pseudo-random generator for the default sequence number, which is
 * seeded once when the library is loaded and is safe to use from several
 * threads at once. The library installs no signal or crash handlers.
 *
 * Integers are int32_t, pointers are native pointers, and the platform's own
 * C calling convention is used (a 32-bit stdcall convention has no meaning on
 * x86-64 Linux).
 */
#ifndef QOVLIB_H
#define QOVLIB_H

#include <stdint.h>

#if defined(QOVLIB_BUILD)
#define QOVLIB_API __attribute__((visibility("default")))
#else
#define QOVLIB_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * QovString - a string block shaped like an OLE automation string (BSTR), as
 * callers written for one expect.
 *
 * It has the BSTR's shape: the pointer you get points at the raw bytes of the
 * result; the 4 bytes just before it hold the byte length (uint32_t, native
 * byte order); after the bytes follow two zero bytes. The bytes are raw frame
 * or payload bytes, not characters, and may contain zeros: take the length
 * from QovStringByteLen, not from strlen.
 *
 * The block is allocated by the library; release it with QovFreeString only.
 */
typedef unsigned char* QovString;

/* Version of the library interface: always 1. */
QOVLIB_API int32_t QovLibVer(void);

/*
 * QovCoder - builds one frame from an input block.
 *
 *  input       the input block. May be NULL only when inputCount is 0.
 *  inputCount  number of input bytes, 0 to 214.
 *  buffer      YOUR buffer for the frame, used when *count is above 0.
 *              IT MUST HOLD *count + 1 BYTES (see the buffer contract).
 *              May be NULL when *count is 0.
 *  count       required (not NULL).
 *              in:  size of your buffer (0 or more), or 0 to receive the frame
 *                   as a QovString.
 *              out: number of frame bytes delivered: min(in, frame length)
 *                   into the buffer, or the whole frame length (11 to 256) as
 *                   a QovString.
 *  header2     header byte 2;  0 means $FA.
 *  header1     header byte 1;  0 means 1.
 *  sequence    sequence number (byte 4); 0 means a pseudo-random number
 *              from 1 to 250.
 *  header3     header byte 3; the frame carries it with bit 2 (value 4) set:
 *              4 is added when that bit is clear, so 0 is sent as 4.
 *  header8     header byte 8;  0 means 1.
 *  header7     header byte 7;  0 means 1.
 *
 *  Of header2..header7 only the low byte is stored; the test for 0 looks at
 *  the whole value (so 256 is stored as 0, not replaced by the default).
 *
 *  Result: with *count above 0, NULL: the first *count frame bytes and a zero
 *  byte behind them are in buffer, *count says how many frame bytes. With
 *  *count 0, a QovString of the whole frame (free it with QovFreeString) and
 *  *count set to the frame length.
 *
 *  Refused (result NULL, *count set to 0 when count is not NULL, nothing else
 *  written): inputCount below 0 or above 214; *count below 0; input NULL
 *  while inputCount is above 0; count NULL; buffer NULL while *count is above
 *  0. Running out of memory for a QovString is reported the same way.
 */
QOVLIB_API QovString QovCoder(const uint8_t* input, int32_t inputCount, uint8_t* buffer, int32_t* count,
                              int32_t header2, int32_t header1, int32_t sequence, int32_t header3, int32_t header8,
                              int32_t header7);

/*
 * QovDecoder - checks one frame and decodes its payload.
 *
 *  frame       the frame. Required (not NULL).
 *  frameCount  number of frame bytes, 11 to 256.
 *  buffer      YOUR buffer for the payload, used when *count is above 0.
 *              IT MUST HOLD *count + 1 BYTES (see the buffer contract).
 *              May be NULL when *count is 0 or less.
 *  count       required (not NULL).
 *              in:  size of your buffer (above 0), or 0 or less to receive
 *                   the payload as a QovString.
 *              out: number of payload bytes delivered (0 for an empty payload).
 *  header2     out: header byte 2.                     Required (not NULL).
 *  header1     out: header byte 1.                     Required (not NULL).
 *  sequence    out: sequence number (byte 4).          Required (not NULL).
 *  header3     out: header byte 3, less 4 when it is above 4. Required.
 *  header8     out: header byte 8.                     Required (not NULL).
 *  header7     out: header byte 7.                     Required (not NULL).
 *  status      out: status, below.                     Required (not NULL).
 *
 *  Status:
 *    0 or more  frame accepted: number of payload bytes decoded (0..214)
 *    -1         the first byte is not $FD
 *    -2         the last byte (index frameCount - 1) is not $FE
 *    -3         length or check fault: the payload length in bytes 5 and 6
 *               is above 245, or 11 + that length is not frameCount, or the
 *               check byte does not match
 *    -100       refused call shape: frame, count, status or a header pointer
 *               NULL; frameCount below 11 or above 256; buffer NULL while
 *               *count is above 0. (The status is set to -100 on entry; with
 *               status itself NULL nothing at all is written.)
 *  The checks run in the order: call shape, start byte, end byte, length,
 *  check byte. On any status below 0 the result is NULL and nothing but the
 *  status is written: no header value, no count, no buffer byte.
 *
 *  Result on success: an empty payload gives NULL and *count 0. Else, with
 *  *count above 0, NULL: the first min(*count, n) payload bytes and a zero
 *  byte behind them are in buffer and *count is that number. With *count 0 or
 *  less, a QovString of the n payload bytes (free it with QovFreeString) and
 *  *count set to n; should memory run out, NULL and *count 0 while the status
 *  still says n.
 */
QOVLIB_API QovString QovDecoder(const uint8_t* frame, int32_t frameCount, uint8_t* buffer, int32_t* count,
                                int32_t* header2, int32_t* header1, int32_t* sequence, int32_t* header3,
                                int32_t* header8, int32_t* header7, int32_t* status);

/* Releases a QovString returned by QovCoder or QovDecoder. NULL is allowed
 * and does nothing. Each string must be released exactly once. */
QOVLIB_API void QovFreeString(QovString s);

/* Byte length of a QovString (the 4-byte length before it); 0 for NULL. */
QOVLIB_API int32_t QovStringByteLen(QovString s);

#ifdef __cplusplus
}
#endif

#endif /* QOVLIB_H */

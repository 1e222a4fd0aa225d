/* ox_vover: the "Select Image..." dialog as a shared library.
 *
 * Call _InitDll once with the caller's title (it names the settings key,
 * Software/Oxbrin/<title>/ImgDlgSettings) and folder (the default starting
 * folder), then _ImgExecute per pick; only after it returned non-zero read the
 * getters. Non-zero means the user confirmed a picture that could be read:
 * the getters then give its full path, its size in bytes and its width and
 * height in pixels. Zero (cancel) leaves the getters as they were.
 *
 * The text returned by _ImgFileName belongs to the library and stays valid
 * until the next _InitDll or confirmed _ImgExecute: copy it at once. Strings
 * are 8-bit (UTF-8 here); a null pointer counts as "".
 *
 * _ImgExecute runs in the caller's GUI thread. A caller with no Qt
 * application object gets one, created by the first call and kept. */
#ifndef OXVOVER_H
#define OXVOVER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define OXVOVER_API __attribute__((visibility("default")))
#else
#define OXVOVER_API
#endif

OXVOVER_API void _InitDll(const char *title, const char *folder);
OXVOVER_API int _ImgExecute(void);
OXVOVER_API const char *_ImgFileName(void);
OXVOVER_API int32_t _ImgFileSize(void);
OXVOVER_API int32_t _ImgPixWidth(void);
OXVOVER_API int32_t _ImgPixHeight(void);

#ifdef __cplusplus
}
#endif

#endif

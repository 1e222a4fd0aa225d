/* ox_vover: the "Select Image..." dialog as a shared library.
 *
 * Call _InitDll once with the caller's title (it names the settings key) and
 * folder (the default starting folder), then _ImgExecute per pick; only after
 * it returned non-zero read the getters. The text returned by _ImgFileName
 * belongs to the library and stays valid until the next _InitDll or confirmed
 * _ImgExecute: copy it at once. Strings are 8-bit (UTF-8 here); a null
 * pointer counts as "". */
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

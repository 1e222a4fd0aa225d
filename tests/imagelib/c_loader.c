/* Loads ox_vover by name and resolves every export. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

static const char *const exports[] = {
    "_InitDll", "_ImgExecute", "_ImgFileName", "_ImgFileSize", "_ImgPixWidth", "_ImgPixHeight",
};

int main(int argc, char **argv)
{
    const char *path = argc > 1 ? argv[1] : "libox_vover.so";
    void *lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
        return 1;
    }
    for (size_t i = 0; i < sizeof exports / sizeof exports[0]; ++i) {
        if (!dlsym(lib, exports[i])) {
            fprintf(stderr, "missing export %s\n", exports[i]);
            return 1;
        }
    }
    void (*init)(const char *, const char *) = (void (*)(const char *, const char *))dlsym(lib, "_InitDll");
    const char *(*name)(void) = (const char *(*)(void))dlsym(lib, "_ImgFileName");
    int32_t (*size)(void) = (int32_t (*)(void))dlsym(lib, "_ImgFileSize");
    init("LoaderTest", "/tmp/");
    if (strcmp(name(), "") != 0 || size() != 0) {
        fprintf(stderr, "fresh state is not empty\n");
        return 1;
    }
    dlclose(lib);
    puts("all exports resolved");
    return 0;
}

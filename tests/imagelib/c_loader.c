/* A plain C caller: loads ox_vover by name, resolves every export and picks
 * each kind of picture through a scripted dialog, as the main program would.
 * It works in a scratch folder of its own, with the per-user folders pointed
 * into it, so a run by hand touches no real settings.
 * Usage: imagelib_c_loader <library> */
#define _XOPEN_SOURCE 700
#include "fixtures.h"
#include "imagelib/oxvover.h"

#include <dlfcn.h>
#include <ftw.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

/* The pointer types come from the public header's own prototypes, so the
 * header is checked as C and a changed prototype shows here. */
typedef __typeof__(_InitDll) *init_fn;
/* Each typedef takes its type from the header's own declaration, so a prototype change breaks this
   C build. */
typedef __typeof__(_ImgExecute) *execute_fn;
typedef __typeof__(_ImgFileName) *name_fn;
typedef __typeof__(_ImgFileSize) *int_fn;

/* These pointers are filled once by resolve() in main before any call is made through them. */
static init_fn InitDll;
static execute_fn ImgExecute;
static name_fn ImgFileName;
static int_fn ImgFileSize, ImgPixWidth, ImgPixHeight;
/* CHECK counts a failure and carries on, so one run reports every failed check. main turns a
   nonzero count into exit status 1. */
static int failures;

#define CHECK(cond, ...)                                                                                     \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            fprintf(stderr, "%s:%d: ", __FILE__, __LINE__);                                                  \
            fprintf(stderr, __VA_ARGS__);                                                                    \
            fputc('\n', stderr);                                                                             \
            ++failures;                                                                                      \
        }                                                                                                    \
    } while (0)

/* path starts empty and is filled in main as the work folder plus name. width and height are what
   write is asked to produce. */
struct picture
{
    const char *name;
    int width, height;
    int (*write)(const char *, int, int);
    char path[4096];
};

/* A missing export is counted through CHECK and the call returns NULL. main checks failures before
   calling anything. */
static void *resolve(void *lib, const char *name)
{
    void *sym = dlsym(lib, name);
    CHECK(sym != NULL, "missing export %s", name);
    return sym;
}

/* A scratch folder under TMPDIR with HOME and the per-user folders in it;
 * path receives it. Returns 0 when it could not be made. */
static int make_scratch(char *path, size_t size)
{
    /* If TMPDIR is unset or empty, /tmp is used. mkdtemp replaces the XXXXXX with a unique part. */
    const char *tmp = getenv("TMPDIR");
    snprintf(path, size, "%s/qv-loader-XXXXXX", tmp && *tmp ? tmp : "/tmp");
    if (!mkdtemp(path))
        return 0;
    /* Each folder in the list is created under the scratch folder. The four named variables are
       pointed at their folders, while "work" has no variable and holds the pictures and the
       script. */
    static const char *const folders[][2] = {{"HOME", "home"},
                                             {"XDG_CONFIG_HOME", "config"},
                                             {"XDG_DATA_HOME", "data"},
                                             {"XDG_RUNTIME_DIR", "run"},
                                             {NULL, "work"}};
    for (size_t i = 0; i < sizeof folders / sizeof folders[0]; ++i) {
        char sub[4096];
        snprintf(sub, sizeof sub, "%s/%s", path, folders[i][1]);
        mkdir(sub, 0700);
        if (folders[i][0])
            setenv(folders[i][0], sub, 1);
    }
    return 1;
}

/* Each entry is removed as nftw reaches it. Returning 0 lets the walk go on. */
static int remove_entry(const char *path, const struct stat *st, int type, struct FTW *ftw)
{
    (void)st;
    (void)type;
    (void)ftw;
    remove(path);
    return 0;
}

static char scratch[4096];

static void remove_scratch(void)
{
    /* FTW_DEPTH visits a folder's contents before the folder itself, so each folder is empty when
       it is removed. FTW_PHYS stops the walk from following symbolic links out of the scratch
       folder. */
    nftw(scratch, remove_entry, 16, FTW_PHYS | FTW_DEPTH);
}

/* This returns -1 when stat fails, which never equals a size reported by the library. */
static long file_size(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 ? (long)st.st_size : -1;
}

/* Each call runs the dialog once, using the next scripted answer. It then compares every export
   with the file on disk and the size the picture was made with. */
static void expect_pick(const struct picture *p)
{
    CHECK(ImgExecute() != 0, "%s: the dialog did not confirm", p->name);
    CHECK(strcmp(ImgFileName(), p->path) == 0, "%s: file name \"%s\"", p->name, ImgFileName());
    CHECK(ImgFileSize() == file_size(p->path), "%s: size %d, on disk %ld", p->name, (int)ImgFileSize(),
          file_size(p->path));
    CHECK(ImgPixWidth() == p->width && ImgPixHeight() == p->height, "%s: %d x %d, made %d x %d", p->name,
          (int)ImgPixWidth(), (int)ImgPixHeight(), p->width, p->height);
}

/* A line counts only if it starts with kind and contains needle. A missing log counts as not
   found. */
static int log_mentions(const char *logPath, const char *kind, const char *needle)
{
    FILE *f = fopen(logPath, "r");
    if (!f)
        return 0;
    char line[8192];
    int found = 0;
    while (!found && fgets(line, sizeof line, f))
        found = strncmp(line, kind, strlen(kind)) == 0 && strstr(line, needle) != NULL;
    fclose(f);
    return found;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s <library>\n", argv[0]);
        return 2;
    }
    char dir[4096];
    if (!make_scratch(scratch, sizeof scratch)) {
        perror("cannot make a scratch folder");
        return 1;
    }
    /* The cleanup is registered only after the folder exists, so every later return removes it. */
    atexit(remove_scratch);
    snprintf(dir, sizeof dir, "%s/work", scratch);

    /* RTLD_NOW resolves every symbol at load time, so missing dependencies show up here rather
       than later in the middle of a call. */
    void *lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }
    InitDll = (init_fn)resolve(lib, "_InitDll");
    ImgExecute = (execute_fn)resolve(lib, "_ImgExecute");
    ImgFileName = (name_fn)resolve(lib, "_ImgFileName");
    ImgFileSize = (int_fn)resolve(lib, "_ImgFileSize");
    ImgPixWidth = (int_fn)resolve(lib, "_ImgPixWidth");
    ImgPixHeight = (int_fn)resolve(lib, "_ImgPixHeight");
    if (failures)
        return 1;

    struct picture pics[] = {
        {"pic.jpg", 240, 160, fixture_write_jpeg, ""},
        {"pic.gif", 7, 5, fixture_write_gif, ""},
        {"pic.bmp", 13, 9, fixture_write_bmp, ""},
        {"pic.ico", 16, 16, fixture_write_ico, ""},
    };
    const size_t count = sizeof pics / sizeof pics[0];
    for (size_t i = 0; i < count; ++i) {
        snprintf(pics[i].path, sizeof pics[i].path, "%s/%s", dir, pics[i].name);
        CHECK(pics[i].write(pics[i].path, pics[i].width, pics[i].height) == 0, "cannot write %s", pics[i].path);
    }
    char half[4096];
    snprintf(half, sizeof half, "%s/half.jpg", dir);
    /* half.jpg holds the first half of pic.jpg's bytes. */
    CHECK(fixture_write_prefix(pics[0].path, half, file_size(pics[0].path) / 2) == 0, "cannot write %s", half);

    /* The script: each picture confirmed, one cancel, the half JPEG (whose
     * error message is answered) and one more pick after it. */
    char answers[4096], logPath[4096];
    snprintf(answers, sizeof answers, "%s/answers.txt", dir);
    snprintf(logPath, sizeof logPath, "%s/dialogs.log", dir);
    FILE *script = fopen(answers, "w");
    CHECK(script != NULL, "cannot write %s", answers);
    if (!script)
        return 1;
    /* The answers are used in call order: four accepts, one cancel, the half JPEG plus OK for its
       error box, and a final accept of the GIF. */
    for (size_t i = 0; i < count; ++i)
        fprintf(script, "accept %s\n", pics[i].path);
    fprintf(script, "cancel\naccept %s\nbutton Ok\naccept %s\n", half, pics[1].path);
    fclose(script);
    /* An old log is removed so log_mentions only sees this run. */
    remove(logPath);
    setenv("QV_DIALOG_ANSWERS", answers, 1);
    setenv("QV_DIALOG_LOG", logPath, 1);

    /* The work folder is handed to the library, and right after InitDll all four results must be
       empty or 0. */
    InitDll("LoaderTest", dir);
    CHECK(strcmp(ImgFileName(), "") == 0 && ImgFileSize() == 0 && ImgPixWidth() == 0 && ImgPixHeight() == 0,
          "fresh state is not empty");

    for (size_t i = 0; i < count; ++i)
        expect_pick(&pics[i]);

    /* Cancel and a damaged picture both leave the last pick in place. */
    CHECK(ImgExecute() == 0, "cancel confirmed the dialog");
    /* After the cancel, the last confirmed pick, pic.ico, must still be reported. */
    CHECK(strcmp(ImgFileName(), pics[3].path) == 0, "cancel changed the file name to \"%s\"", ImgFileName());
    CHECK(ImgExecute() == 0, "a JPEG cut in half was confirmed");
    CHECK(strcmp(ImgFileName(), pics[3].path) == 0 && ImgPixWidth() == pics[3].width,
          "a JPEG cut in half changed the result");
    CHECK(log_mentions(logPath, "message", "half.jpg"), "no error message for the JPEG cut in half");
    /* Picking the GIF after the damaged file shows that the dialog still works. */
    expect_pick(&pics[1]);
    CHECK(log_mentions(logPath, "image", "Select Image..."), "the dialog was not logged");

    /* InitDll(NULL, NULL) must clear the state left by the picks. */
    InitDll(NULL, NULL);
    CHECK(strcmp(ImgFileName(), "") == 0 && ImgFileSize() == 0, "_InitDll did not clear the state");

    dlclose(lib);
    if (failures) {
        fprintf(stderr, "%d check(s) failed\n", failures);
        return 1;
    }
    puts("every export resolved and every pick came back");
    return 0;
}

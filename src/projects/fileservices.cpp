/*
 * Stores one process-wide FileServices pointer, which is null until setFileServices sets it;
 * nothing here deletes it.
 */
#include "projects/fileservices.h"

namespace qv {

namespace {
FileServices *g_fileServices = nullptr;
}

FileServices *fileServices()
{
    return g_fileServices;
}

void setFileServices(FileServices *services)
{
    g_fileServices = services;
}

} // namespace qv

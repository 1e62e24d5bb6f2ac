// Linked into the sanitized game only. LeakSanitizer looks for leaks when
// the program ends, after SDL and Mesa have unloaded the libraries they
// opened themselves (the X11 client libraries, the GL driver); a leak made
// inside one of those then has no module name, and no suppression can name
// it. Unloading nothing keeps every module known to the leak report, so
// tests/lsan.supp can leave out system libraries by name and nothing else.
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}

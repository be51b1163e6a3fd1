/* The entry of the resource-only test module: it does nothing on any call, as a module
   without an entry point would (the one form both GNU ld and LLVM's linker build). */
int __stdcall DllMainCRTStartup(void* module, unsigned long reason, void* reserved) {
  (void)module;
  (void)reason;
  (void)reserved;
  return 1;
}

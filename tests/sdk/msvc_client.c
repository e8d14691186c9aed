/* A program linked as an MSVC toolchain links one: compiled for the *-windows-msvc
 * target and linked by lld-link against rmchart.lib alone (no C runtime, so it
 * needs no MSVC headers or libraries). The 32-bit object asks for the decorated
 * names (_RMC_GETVERSION@0, __imp__RMC_RND@8); it loads only if the import
 * library turns them into the DLL's undecorated exports. Exit code 0 when the
 * DLL answers. EXPECTED_VERSION comes from rmchart.h. */
__declspec(dllimport) int __stdcall RMC_GETVERSION(void);
__declspec(dllimport) int __stdcall RMC_RND(int low, int high);
__declspec(dllimport) int __stdcall RMC_DELETECHART(int id);
__declspec(dllimport) void __stdcall ExitProcess(unsigned int code);

void __stdcall entry(void) {
  const int version = RMC_GETVERSION();
  const int drawn = RMC_RND(7, 7);
  const int missing = RMC_DELETECHART(424242); /* no such chart: RMC_E_CHART */
  ExitProcess(version == EXPECTED_VERSION && drawn == 7 && missing == -1 ? 0 : 1);
}

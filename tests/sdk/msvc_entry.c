/* The start of a console program for msvc-samples.sh, in place of the MSVC C
 * runtime's mainCRTStartup, which this machine does not have: takes the command
 * line from msvcrt.dll as the runtime would and runs the sample's main. */
typedef struct {
  int newmode;
} startup_info;
__declspec(dllimport) int __cdecl __getmainargs(int* argc, char*** argv, char*** env, int glob,
                                                startup_info* si);
__declspec(dllimport) void __stdcall ExitProcess(unsigned int code);
int main(int argc, char** argv);
/* The runtime's mark that floating point is used, which the compiler asks for. */
int _fltused = 0x9875;

void __stdcall entry(void) {
  int argc = 0;
  char** argv = 0;
  char** env = 0;
  startup_info si = {0};
  __getmainargs(&argc, &argv, &env, 0, &si);
  ExitProcess((unsigned int)main(argc, argv));
}

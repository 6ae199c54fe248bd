// The entry of every program in the web build.
//
// The program's main routine is compiled under the name vs_principal_web
// (cmake/web.cmake defines main to it for the program's own source), and
// this main runs it, turning the end of a failed run (FimDaExecucao, web.hpp)
// into its exit status.  So the host gets the status from main in both of
// its ways of running the program: node's process exit, and callMain in the
// page's module, which can then run the next case in the same instance.
#include "platform/web.hpp"

int vs_principal_web(int argc, char** argv);

int main(int argc, char** argv) {
  try {
    return vs_principal_web(argc, argv);
  } catch (const vs::plataforma::FimDaExecucao& fim) {
    return fim.status;
  }
}

// What the Linux and web builds of the platform share (comum_posix.hpp):
// the write loop under signals.
#include "platform/comum_posix.hpp"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace vs::plataforma {
namespace {

std::atomic<int> g_sinais{0};
void conta_sinal(int) { ++g_sinais; }

// A write to a pipe that a slow reader empties, interrupted by a signal
// again and again (a handler without SA_RESTART): each write then ends
// short, or with EINTR when nothing went through, and the loop must go on
// from the first byte not yet written.  The reader gets every byte once,
// in order.
TEST(EscreveTudo, InterrompidaPorSinaisNaoPerdeNemRepeteBytes) {
  struct sigaction acao {}, antes {}, ignora {}, pipe_antes {};
  acao.sa_handler = conta_sinal;
  sigemptyset(&acao.sa_mask);
  acao.sa_flags = 0;
  ASSERT_EQ(::sigaction(SIGUSR1, &acao, &antes), 0);
  // A writer that sends more than it has ends by a failed write when the
  // reader has had enough, not by the signal.
  ignora.sa_handler = SIG_IGN;
  sigemptyset(&ignora.sa_mask);
  ::sigaction(SIGPIPE, &ignora, &pipe_antes);
  int fd[2];
  ASSERT_EQ(::pipe(fd), 0);

  std::string dados(1 << 20, '\0');
  for (std::size_t i = 0; i < dados.size(); ++i) dados[i] = static_cast<char>((i * 131) >> 8);
  std::atomic<bool> pronto{false}, escreveu{false};
  pthread_t escritor{};
  std::thread t([&] {
    escritor = ::pthread_self();
    pronto = true;
    escreveu = posix::escreve_tudo(fd[1], dados.data(), dados.size());
    ::close(fd[1]);
  });
  while (!pronto) std::this_thread::yield();

  std::string lidos;
  char buf[4096];
  for (;;) {
    ::pthread_kill(escritor, SIGUSR1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    const ssize_t k = ::read(fd[0], buf, sizeof buf);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) break;
    lidos.append(buf, static_cast<std::size_t>(k));
    if (lidos.size() > dados.size()) break;  // bytes written twice
  }
  ::close(fd[0]);
  t.join();
  ::sigaction(SIGUSR1, &antes, nullptr);
  ::sigaction(SIGPIPE, &pipe_antes, nullptr);

  EXPECT_TRUE(escreveu);
  EXPECT_GT(g_sinais.load(), 10);
  EXPECT_EQ(lidos.size(), dados.size());
  EXPECT_TRUE(lidos == dados);
}

}  // namespace
}  // namespace vs::plataforma

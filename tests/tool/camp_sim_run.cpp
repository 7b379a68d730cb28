/*
 * Runs the camp_sim binary through a shell pipe, gathering its output and exit status, and gives
 * tests small helpers to look at the files a run leaves.
 */
#include "camp_sim_run.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

Outcome RunCampSim(const std::string& arguments) {
  Outcome outcome;
  std::string command = std::string(CAMP_SIM_BINARY) + " " + arguments;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  size_t read;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, read);
  int raw = pclose(pipe);
  // Anything but a normal exit becomes -1, the value a failed popen leaves too.
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return outcome;
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

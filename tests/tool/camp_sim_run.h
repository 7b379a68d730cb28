#pragma once

// camp_sim run as a user runs it: its exit status and standard output.

#include <string>

struct Outcome {
  int status = -1;
  std::string out;
};

// Runs camp_sim through the shell with these arguments (redirections allowed).
Outcome RunCampSim(const std::string& arguments);
bool Exists(const std::string& path);
std::string ReadAll(const std::string& path);

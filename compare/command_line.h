// The program's own flags, taken out of argv before Google Benchmark reads the rest.
#pragma once

#include <string>
#include <string_view>

// Takes `--name=value` out of argv; empty when absent.
std::string TakeFlag(int& argc, char** argv, std::string_view name);

// Takes `--name` out of argv; true when it was there.
bool TakeSwitch(int& argc, char** argv, std::string_view name);

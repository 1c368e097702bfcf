#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

// What a command-line tool printed (standard output and error together) and its exit status;
// -1 when it could not be started or did not exit normally.
struct ToolRun {
    int status;
    std::string output;
};

// Runs `tool` on one file.
inline ToolRun RunTool(const std::string& tool, const std::string& file)
{
    const std::string command = tool + " '" + file + "' 2>&1";
    ToolRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

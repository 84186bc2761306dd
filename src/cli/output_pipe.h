// An output written after the run into a pipe waits for a program to read it. A signal ends
// that wait, and once a signal has come none is begun: the output is given up, so that the
// runner ends as the signal asks.
#pragma once

#include <string>

namespace tolvex {

class OutputPipe {
  public:
    // When `path` is a pipe, waits for its reader, and holds the pipe open until the output is
    // written, so that the reader sees one writer throughout.
    explicit OutputPipe(const std::string& path);
    ~OutputPipe();
    OutputPipe(const OutputPipe&) = delete;
    OutputPipe& operator=(const OutputPipe&) = delete;

    // A signal ended the wait, or came before it while no program read the pipe.
    bool given_up() const { return given_up_; }

  private:
    int fd_ = -1;
    bool given_up_ = false;
};

} // namespace tolvex

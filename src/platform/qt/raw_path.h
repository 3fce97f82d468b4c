// A file or folder path handed to Qt. Qt holds paths as text, and a path whose bytes
// are not valid UTF-8 (a folder named in another encoding) does not survive the trip.
// Such a path is opened here and given to Qt as /proc/self/fd/N, which names the same
// file or folder in plain ASCII for as long as this object lives.
#pragma once
#include <QString>
#include <string>

namespace ralvo {

class RawPath {
public:
    explicit RawPath(const std::string& path);
    ~RawPath();
    RawPath(const RawPath&) = delete;
    RawPath& operator=(const RawPath&) = delete;

    // The path as Qt can open it; the plain path when it is valid UTF-8 or cannot be opened.
    const QString& ForQt() const { return forQt_; }

private:
    int fd_ = -1;
    QString forQt_;
};

}  // namespace ralvo

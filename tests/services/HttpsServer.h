/*
 * Runs a python3 child process that shares one temporary folder with the test. The constructor
 * makes the certificate, writes the type table and only then starts the child, which gets the
 * certificate, key and folder as arguments. Start waits for a port number to appear in that
 * folder, and requests reads its count from a log there. The destructor ends the child before it
 * deletes the folder.
 */
#pragma once
// A local HTTPS server (python3's ssl module) with a certificate made for 127.0.0.1 by openssl
// at start. Serves files the test writes, with the content types it chooses, and counts the
// requests it got. Stopped when dropped. Never reaches beyond the machine.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace KestrovanTest {

class HttpsServer {
public:
    HttpsServer() {
        std::string pattern = "/tmp/kv_https_XXXXXX";
        folder = ::mkdtemp(pattern.data()) != nullptr ? pattern : "";
        std::filesystem::create_directories(folder / "files");
        const std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
            (folder / "key.pem").string() + "' -out '" + CaFile() + "' >/dev/null 2>&1";
        certified = std::system(make.c_str()) == 0;
        WriteTypes();
        Start();
    }
    ~HttpsServer() {
        Stop();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    bool ready() const { return certified && port > 0; }
    // The certificate is self-signed, so the file the server presents is also the CA a client has
    // to trust.
    std::string CaFile() const { return (folder / "cert.pem").string(); }
    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port) + path;
    }

    // The path needs its leading slash: "/a.json" is written to files/a.json, while the type table
    // keeps the key "/a.json". Serving a path again replaces its body and type.
    void Serve(const std::string& path, const std::string& body, const std::string& type) {
        std::ofstream(folder / "files" / path.substr(1), std::ios::binary) << body;
        types[path] = type;
        WriteTypes();
    }

    // One log line counts as one request; without a log the result is 0.
    int requests() const {
        std::ifstream log(folder / "requests.log");
        int lines = 0;
        for (std::string line; std::getline(log, line);) ++lines;
        return lines;
    }

    // Resetting child makes a second call do nothing, so the destructor may follow an explicit
    // Stop. The port is kept, so Url still gives the old address.
    void Stop() {
        if (child <= 0) return;
        ::kill(child, SIGTERM);
        int status = 0;
        ::waitpid(child, &status, 0);
        child = -1;
    }

private:
    void WriteTypes() { std::ofstream(folder / "types.json") << nlohmann::json(types).dump(); }

    void Start() {
        if (!certified) return;
        const std::string cert = CaFile();
        const std::string key = (folder / "key.pem").string();
        const std::string where = folder.string();
        child = ::fork();
        // If python3 can't be run, _exit ends the forked copy without running the test program's
        // exit handlers.
        if (child == 0) {
            ::execlp("python3", "python3", KV_HTTPS_SERVER, cert.c_str(), key.c_str(), where.c_str(),
                     nullptr);
            ::_exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(folder / "port");
            // Until a number can be read port stays 0, and after 20 s without one ready() is
            // false.
            if (in >> port) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::filesystem::path folder;
    std::map<std::string, std::string> types;
    bool certified = false;
    pid_t child = -1;
    int port = 0;
};

}  // namespace KestrovanTest

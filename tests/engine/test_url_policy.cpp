// Which addresses the game may fetch or open.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/UrlPolicy.h"
#include "engine/platform/WebClient.h"
#include "engine/platform/WebRequest.h"

namespace {

TEST(UrlPolicy, OnlyPlainHttpsAddressesPass) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://promo.example/picture.png", true},
        {"https://127.0.0.1:8443/a?b=c#d", true},
        {"HTTPS://promo.example/", true},
        {"http://promo.example/picture.png", false},
        {"file:///etc/passwd", false},
        {"ftp://promo.example/", false},
        {"promo.example/picture.png", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@promo.example/", false},
        {"https://user:secret@promo.example/", false},
        {"https://@promo.example/", false},
        {"https://promo.example/a b", false},
        {"https://promo.example/\x01", false},
        {"https://promo.example/\x7f", false},
        {"https://promo.example/\n", false},
        {"", false},
        {"https://promo.example/" + std::string(2048 - 22, 'a'), true},
        {"https://promo.example/" + std::string(2048 - 21, 'a'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.substr(0, 60));
        EXPECT_EQ(engine::UrlPolicy::Allows(c.url), c.allowed)
            << engine::UrlPolicy::Problem(c.url).value_or("");
    }
}

TEST(UrlPolicy, ARefusedAddressNeverBecomesARequest) {
    engine::WebClient client;
    bool called = false;
    auto request =
        engine::WebRequest::Get("http://127.0.0.1/", 100, [&](const engine::WebRequest&) { called = true; });
    client.Poll();
    EXPECT_EQ(request->state(), engine::WebRequest::State::Failed);
    EXPECT_EQ(request->error(), "not https");
    EXPECT_EQ(client.requestsStarted(), 0);
    EXPECT_FALSE(called);
}

}  // namespace

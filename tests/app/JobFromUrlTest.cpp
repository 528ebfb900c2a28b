#include "app/JobFromUrl.h"

#include <gtest/gtest.h>

TEST(JobFromUrl, GuessesTheSequenceFromTheLastNumberOfPathOrQuery)
{
    const struct {
        const char *text;
        const char *url, *l1, *u1, *format1, *category; // url null: refused
    } cases[] = {
        // Padding: a run that starts with 0 keeps its width.
        {"http://example.com/pics/img0042.jpg", "http://example.com/pics/img#1#.jpg", "1", "42", "0000", "example.com"},
        // A number in a folder and in the name: the name's; the last run in it.
        {"https://www.site.org/2023/05/photo_7_03.png", "https://www.site.org/2023/05/photo_7_#1#.png", "1", "3", "00",
            "site.org"},
        // None in the name: the last in the path or query.
        {"http://site.org/2023/album/?page=12&size=big", "http://site.org/2023/album/?page=#1#&size=big", "1", "12", "",
            "site.org"},
        {"http://site.org/gallery/view.php?id=0123#top5", "http://site.org/gallery/view.php?id=#1##top5", "1", "123",
            "0000", "site.org"},
        {"http://site.org/2023/index.html", "http://site.org/#1#/index.html", "1", "2023", "", "site.org"},
        // Digits in the host, the port or the user never count.
        {"http://www.cdn2.example.com:8080/a/b.jpg", "http://www.cdn2.example.com:8080/a/b.jpg", "", "", "",
            "cdn2.example.com"},
        {"ftp://user1:pw22@ftp3.example.net/pub/file-9.tar", "ftp://user1:pw22@ftp3.example.net/pub/file-#1#.tar", "1",
            "9", "", "ftp3.example.net"},
        {"http://10.0.0.1:81", "http://10.0.0.1:81", "", "", "", "10.0.0.1"},
        // 0 counts from 0; a lone 0 has no picture, 00 has one.
        {"http://x.com/a0.jpg", "http://x.com/a#1#.jpg", "0", "0", "", "x.com"},
        {"http://x.com/a00.jpg", "http://x.com/a#1#.jpg", "0", "0", "00", "x.com"},
        // Long runs: up to the largest 32-bit bound, leading zeros aside.
        {"http://x.com/2147483647.jpg", "http://x.com/#1#.jpg", "1", "2147483647", "", "x.com"},
        {"http://x.com/000000000002147483647.jpg", "http://x.com/#1#.jpg", "1", "2147483647", "000000000000000000000",
            "x.com"},
        {"http://x.com/2147483648.jpg", nullptr},
        // Blanks around a pasted URL go; the scheme may be in capitals.
        {"  HTTPS://WWW.X.COM/A7.JPG\n", "HTTPS://WWW.X.COM/A#1#.JPG", "1", "7", "", "x.com"},
        // Not an http, https or ftp URL.
        {"", nullptr},
        {"hello 12", nullptr},
        {"www.example.com/img12.jpg", nullptr},
        {"file:///home/me/img12.jpg", nullptr},
        {"http:///img12.jpg", nullptr},
        {"http://example.com/a 12.jpg", nullptr},
        {"http://example.com/a12.jpg\nhttp://example.com/a13.jpg", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QString message;
        const std::optional<JobRecord> job = JobFromUrl(QString::fromUtf8(c.text), &message);
        if (!c.url) {
            EXPECT_FALSE(job.has_value());
            EXPECT_FALSE(message.isEmpty());
            continue;
        }
        ASSERT_TRUE(job.has_value()) << message.toStdString();
        EXPECT_EQ(job->Url, c.url);
        EXPECT_EQ(job->L1, c.l1);
        EXPECT_EQ(job->U1, c.u1);
        EXPECT_EQ(job->Format1, c.format1);
        EXPECT_EQ(job->Category, c.category);
        EXPECT_EQ(job->Output, QStringLiteral("%MYDOC%/Tavrin/") + c.category);
        EXPECT_EQ(job->Get, "1");
        for (int f : {6, 7, 8, 9, 11, 12, 13, 14, 15}) // L2 to Prefix, LastDate to CmdPP
            EXPECT_TRUE(job->Field(f).isEmpty()) << f;
    }
}

// A refusal names what is wrong (its texts are checked through "tavrin --add"
// and the window's paste), but never a whole long text.
TEST(JobFromUrl, RefusalsSayWhy)
{
    QString message;
    EXPECT_FALSE(JobFromUrl(QString(5000, 'x'), &message));
    EXPECT_LT(message.size(), 300);
}

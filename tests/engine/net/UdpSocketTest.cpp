/*
 * Runs the UDP socket against a plain peer on the loopback interface, and resolves local host
 * names. The socket tests connect, set a receive timeout and then receive, so a wait has an end
 * even if no datagram comes. Where an answer or a close must happen during the wait, a second
 * thread is used and joined before its results are read.
 */
#include "engine/net/UdpSocket.h"
#include "engine/net/HostLookup.h"

#include <gtest/gtest.h>

#include "tests/support/LoopbackUdpPort.h"

#include <array>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A plain UDP socket on a free loopback port, playing the peer.
class Peer {
public:
    uint16_t port() const { return socket_.port(); }
    // Answers the next datagram with its bytes reversed.
    void AnswerOnce() {
        std::array<uint8_t, 64> buffer{};
        sockaddr_in from{};
        socklen_t length = sizeof from;
        // Blocks until a datagram comes, and stores the sender's address, which the reply below
        // uses as its destination.
        ssize_t received = ::recvfrom(socket_.fd(), buffer.data(), buffer.size(), 0,
                                      reinterpret_cast<sockaddr*>(&from), &length);
        std::reverse(buffer.begin(), buffer.begin() + received);
        ::sendto(socket_.fd(), buffer.data(), static_cast<size_t>(received), 0,
                 reinterpret_cast<sockaddr*>(&from), length);
    }

private:
    LoopbackUdpPort socket_;
};

TEST(UdpSocketTest, SendsAndReceivesADatagramFromItsPeer) {
    Peer peer;
    UdpSocket socket;
    std::string error;
    ASSERT_TRUE(socket.Connect(IPv4Address::Loopback(), peer.port(), error)) << error;
    // Bounds the wait: a lost answer then fails the test after two seconds instead of hanging it.
    ASSERT_TRUE(socket.SetReceiveTimeout(2000ms, error)) << error;
    std::thread answer([&] { peer.AnswerOnce(); });
    const std::array<uint8_t, 3> request{1, 2, 3};
    ASSERT_TRUE(socket.Send(request, error)) << error;
    std::array<uint8_t, 8> reply{};
    std::optional<size_t> received = socket.Receive(reply, error);
    // Joined before the next assertion, which may leave the test early; destroying a thread that
    // is still joinable ends the process.
    answer.join();
    // The length is that of the datagram, not of the 8-byte buffer. The bytes 1, 2, 3 come back as
    // 3, 2, 1.
    ASSERT_EQ(received, 3u) << error;
    EXPECT_EQ(reply[0], 3);
    EXPECT_EQ(reply[2], 1);
}

TEST(UdpSocketTest, ASilentPeerEndsTheReceiveAtTheTimeout) {
    Peer peer;
    UdpSocket socket;
    std::string error;
    ASSERT_TRUE(socket.Connect(IPv4Address::Loopback(), peer.port(), error));
    // The peer holds its port but is never told to answer, so the timeout is what ends the
    // receive.
    ASSERT_TRUE(socket.SetReceiveTimeout(100ms, error));
    std::array<uint8_t, 8> reply{};
    EXPECT_FALSE(socket.Receive(reply, error));
    EXPECT_EQ(error, "receive timed out");
}

TEST(UdpSocketTest, CloseFromAnotherThreadEndsAWaitingReceive) {
    Peer peer;
    UdpSocket socket;
    std::string error;
    ASSERT_TRUE(socket.Connect(IPv4Address::Loopback(), peer.port(), error));
    // Far longer than the test should take, so an early return points to Close. The error text
    // below tells the two endings apart.
    ASSERT_TRUE(socket.SetReceiveTimeout(60s, error));
    std::string receiveError;
    std::optional<size_t> received;
    std::thread receiver([&] {
        std::array<uint8_t, 8> reply{};
        // Writes to its own error string, so the two threads don't share one.
        received = socket.Receive(reply, receiveError);
    });
    // Gives the other thread time to be waiting inside Receive before the socket is closed.
    std::this_thread::sleep_for(50ms);
    socket.Close();
    // The join makes the receiver's writes to both results visible to this thread.
    receiver.join();
    EXPECT_FALSE(received);
    EXPECT_NE(receiveError, "receive timed out");
    EXPECT_FALSE(socket.isOpen());
}

TEST(HostLookupTest, ResolvesLocalNamesAndDottedAddresses) {
    for (const char* host : {"localhost", "127.0.0.1"}) {
        std::string error;
        std::vector<IPv4Address> addresses = HostLookup::ResolveIPv4(host, error, 5s);
        ASSERT_FALSE(addresses.empty()) << host << ": " << error;
        EXPECT_EQ(addresses.front(), IPv4Address::Loopback()) << host;
    }
}

} // namespace

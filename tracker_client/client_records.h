/* The two records the tracker client fills. Plain C, so the simulated client shares them. */
#ifndef TRACKER_CLIENT_CLIENT_RECORDS_H
#define TRACKER_CLIENT_CLIENT_RECORDS_H

#include <stdint.h>

#define CLIENT_SIGNATURE_TEXT_SIZE 200

/* Handshake record: two texts, each NUL-terminated within its own 200 bytes. */
typedef struct ClientSignature {
  char text1[CLIENT_SIGNATURE_TEXT_SIZE];
  char text2[CLIENT_SIGNATURE_TEXT_SIZE];
} ClientSignature;

/* One head-pose frame. Only the status, the frame signature and the six pose values are read. */
typedef struct ClientFrame {
  uint16_t status;
  uint16_t frameSignature;
  uint8_t unread4[4];
  float roll;
  float pitch;
  float yaw;
  float x;
  float y;
  float z;
  uint8_t unread32[48];
} ClientFrame;

#ifdef __cplusplus
#include <cstddef>
static_assert(sizeof(ClientSignature) == 400, "the signature record is 400 bytes");
static_assert(offsetof(ClientSignature, text2) == 200, "text 2 starts at byte 200");
static_assert(sizeof(ClientFrame) == 80, "the frame record is 80 bytes");
static_assert(offsetof(ClientFrame, status) == 0, "status at byte 0");
static_assert(offsetof(ClientFrame, frameSignature) == 2, "frame signature at byte 2");
static_assert(offsetof(ClientFrame, roll) == 8, "roll at byte 8");
static_assert(offsetof(ClientFrame, pitch) == 12, "pitch at byte 12");
static_assert(offsetof(ClientFrame, yaw) == 16, "yaw at byte 16");
static_assert(offsetof(ClientFrame, x) == 20, "x at byte 20");
static_assert(offsetof(ClientFrame, y) == 24, "y at byte 24");
static_assert(offsetof(ClientFrame, z) == 28, "z at byte 28");
#endif

#endif

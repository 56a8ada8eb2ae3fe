// The last head pose taken from the client, in the client's raw units.
#ifndef POSE_HEAD_POSE_H
#define POSE_HEAD_POSE_H

struct HeadPose {
  float pitch;
  float yaw;
  float roll;
  float x;
  float y;
  float z;
};

#endif

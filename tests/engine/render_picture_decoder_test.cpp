// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/picture_decoder.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

// A picture of w × h whose every pixel says where it is and which picture it belongs to.
Image numbered(int w, int h, int n) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = img.at(x, y);
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = static_cast<uint8_t>(n);
      p[3] = 255;
    }
  return img;
}

std::shared_ptr<const std::vector<uint8_t>> pngOf(const Image& img) {
  return std::make_shared<const std::vector<uint8_t>>(encodePng(img));
}

TEST(PictureDecoder, EveryPictureComesOutRightWhateverTheWorkersAndTheOrderTaken) {
  for (int workers : {0, 1, 3}) {
    PictureDecoder decoder(workers);
    std::vector<Image> want;
    std::vector<std::shared_ptr<PictureDecoder::Job>> jobs;
    for (int i = 0; i < 24; ++i) {
      want.push_back(numbered(8 + i * 7, 5 + i * 3, i));
      jobs.push_back(decoder.submit(pngOf(want.back())));
    }
    auto broken = decoder.submit(std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{1, 2, 3}));
    // Last asked for first: those still queued are decoded on the spot, the rest waited for.
    for (int i = 23; i >= 0; --i) {
      std::optional<Image> got = jobs[i]->take();
      ASSERT_TRUE(got) << workers << " workers, picture " << i;
      EXPECT_EQ(got->width, want[i].width);
      EXPECT_EQ(got->rgba, want[i].rgba) << workers << " workers, picture " << i;
    }
    EXPECT_FALSE(broken->take()) << workers << " workers";
  }
}

TEST(PictureDecoder, GivesTheOutlineWorkedOutBesideThePicture) {
  // Visible only in a triangle below the diagonal: an outline well worth its corners.
  Image corner(300, 300);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < y; ++x) corner.at(x, y)[3] = 200;
  const TextureOutline want = outlineOf(corner);
  ASSERT_FALSE(want.empty());
  for (int workers : {0, 2}) {
    PictureDecoder decoder(workers);
    auto job = decoder.submit(pngOf(corner));
    ASSERT_TRUE(job->take());
    ASSERT_EQ(job->outline().corners.size(), want.corners.size()) << workers << " workers";
    for (size_t i = 0; i < want.corners.size(); ++i)
      EXPECT_TRUE(job->outline().corners[i].x == want.corners[i].x && job->outline().corners[i].y == want.corners[i].y);
  }
}

TEST(PictureDecoder, JobsOutliveTheDecoderAndPicturesLetGoAreSkipped) {
  std::vector<std::shared_ptr<PictureDecoder::Job>> kept;
  {
    PictureDecoder decoder(2);
    for (int i = 0; i < 40; ++i) {
      auto job = decoder.submit(pngOf(numbered(200, 200, i)));
      if (i % 2 == 0) kept.push_back(job);  // the odd ones are let go at once
    }
  }  // stops the workers with jobs still queued
  for (size_t i = 0; i < kept.size(); ++i) {
    std::optional<Image> got = kept[i]->take();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->at(3, 4)[2], static_cast<uint8_t>(i * 2));
  }
}

}  // namespace
}  // namespace eng::test
